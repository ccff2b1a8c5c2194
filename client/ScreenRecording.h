// The frame's screen recording: the record command starts and stops the
// platform's recorder, the window is top-most exactly while it records,
// and the record button's tip names what the next press will do. The
// frame supplies the recorder, the window and the chat through hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "table/GameMessageList.h"

namespace kel {

// The texts of the record button's tip and of the chat lines.
constexpr const char* kRecordTipStart = "屏幕录象";
constexpr const char* kRecordTipStop = "停止录象";
constexpr const char* kRecordNoRecorderLine = "系统文件丢失，无法进行录像，请重装客户端后再试。";
constexpr const char* kRecordNoStartLine = "启动录像失败，请稍候再试。";
constexpr const char* kRecordFailedLine = "本盘游戏录像失败(错误代码%d)，请稍候再试。";
constexpr const char* kRecordDoneLine = "本盘游戏录像已完成,录像保存在%s";
constexpr const char* kRecordFolderFullLine = "请清理文件夹%s后再试。";

// Stop modes of the recorder.
constexpr int kRecordStopNormal = 0;
constexpr int kRecordStopShutdown = 2;

// The game message sent when a recording starts: {20, own seat}.
constexpr std::uint32_t kRecordStartedWord = 20;

// The first free "<folder>\YYYYMMDDnnnn.avi" for n = 1..999, or an empty
// name when all are taken.
std::string NextRecordFileName(const std::string& folder, int year, int month, int day,
                               const std::function<bool(const std::string&)>& fileExists);

// A chat line's pattern with its one %s replaced by the text.
std::string FormatRecordLine(const char* pattern, const std::string& text);

struct RecordHooks {
    std::function<bool()> recorderLoaded;                 // the recorder module is there
    std::function<bool()> hasStartEntry;                  // it exports its start entry
    std::function<std::string()> makeFileName;           // the next free name, or empty
    std::function<bool(const std::string& file)> start;   // start on the window; true when started
    std::function<void(int mode)> stop;                   // the recorder's stop entry, when there
    std::function<void(bool on)> setTopMost;
    std::function<void()> sendStarted;                    // the start message to the server
    std::function<void(const std::string& line)> chat;    // a system line
    std::function<void(const char* tip)> setTip;          // the record button's tip
};

class ScreenRecording {
public:
    explicit ScreenRecording(RecordHooks hooks) : m_Hooks(std::move(hooks)) {}

    // The record command: stops a running recording, else tries to start one.
    void OnRecord();
    // Stops a running recording; nothing otherwise.
    void StopRecord(int mode);
    // The recorder's completion report: the chat line; a recording still
    // running on the frame's side ends there.
    void OnRecordDone(int errorCode);

    bool IsRecording() const { return m_bRecording; }
    // The last file a recording was started into; empty before any.
    const std::string& LastFile() const { return m_szLastFile; }

private:
    void Chat(const std::string& line);
    void Ended();
    void ShowTip();

    RecordHooks m_Hooks;
    bool m_bRecording = false;
    std::string m_szLastFile;
    std::string m_szFile;  // the file of the recording running now
};

} // namespace kel
