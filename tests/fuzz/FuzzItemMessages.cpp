// The client's readers of emote, gift, prop and face-package messages, and
// the decisions taken on what they read.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ItemMessages.h"
#include "client/ItemRules.h"
#include "client/UserNameCheck.h"

// No byte selects a reader: each one gets the whole input, so a single input exercises them all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Items::FaceNotice face;
    Items::ParseFaceNotice(data, size, face);
    std::vector<Items::SeatGiftRecord> gifts;
    Items::ParseSeatGifts(data, size, gifts);
    std::uint32_t seat = 0;
    std::vector<Items::FacePackageRecord> packages;
    Items::ParseFacePackages(data, size, seat, packages);
    std::string now;
    // The filter combines two reads of the same bytes: the packages listed by the call above and
    // the time text read here.
    if (Items::ParseFacePackagesExpire(data, size, seat, now)) {
        std::vector<Items::FacePackageRecord> kept;
        Items::FilterExpiredPackages(packages, now, kept);
    }
    Items::GiftBroadcast gift;
    // A plan is made only from a record whose read succeeded; the prop and package broadcasts
    // follow the same rule.
    if (Items::ParseGiftBroadcast(data, size, gift))
        Items::PlanGiftBroadcast(gift, 1);
    Items::PropBroadcast prop;
    if (Items::ParsePropBroadcast(data, size, prop))
        Items::PlanPropBroadcast(prop, 1);
    Items::FacePackageBroadcast package;
    if (Items::ParseFacePackageBroadcast(data, size, package))
        Items::PackageRecordOf(package);
    // The copy adds the terminating zero that the raw input lacks; the name check takes a C
    // string.
    const std::string name(reinterpret_cast<const char*>(data), size);
    IsValidUserName(name.c_str());
    return 0;
}
