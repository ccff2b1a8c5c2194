// The per-day user data file "User.dat" beside the program: the date it was
// written, the user it belongs to and that user's face packages. Every
// field is enciphered by itself with the frame's record cipher, so a reader
// needs the same key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ItemMessages.h"

class CQVRc6;

namespace kel {

struct UserDat {
    std::uint32_t date = 0;  // YYYYMMDD as a number
    std::string userName;    // at most 19 characters are kept
    std::vector<Items::FacePackageRecord> packages;
};

// The file's layout: u32 date, char[20] user name, u32 record count, then
// the records of 36 bytes each.
constexpr std::size_t kUserDatNameBytes = 20;
constexpr std::size_t kUserDatHeadBytes = 4 + kUserDatNameBytes + 4;
// More records than any user owns: a larger count is a damaged file.
constexpr std::uint32_t kUserDatMaxRecords = 4096;

// The frame's own key text for the file: at the cipher's 40 bits only its
// first four characters key it.
constexpr const char* kUserDatKeyText = "ghwtkqnM#PLRD&K97531864*ZXCVbnm!qwer27.5";

// Keys the cipher the frame enciphers the file with.
void KeyUserDatCipher(CQVRc6& cipher);

std::vector<std::uint8_t> EncodeUserDat(CQVRc6& cipher, const UserDat& data);

// False, with the reason in `why`, for a file that is short, names more
// records than it holds or than kUserDatMaxRecords, or carries bytes after
// its records; `out` is left alone then.
bool DecodeUserDat(CQVRc6& cipher, const std::vector<std::uint8_t>& bytes, UserDat& out, std::string& why);

// Whether a read file is today's file of this user: same date, user names
// equal without regard to case.
bool UserDatIsCurrent(const UserDat& data, std::uint32_t today, const std::string& userName);

}  // namespace kel
