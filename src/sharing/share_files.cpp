/*
 * Turns a picture, a clip or a replay into a new file in a folder, and the outcome into a
 * SaveResult with a one-line message. The savers take the folder and stem from the caller, get a
 * path from FreeFileName and write to it. SaveClip encodes the whole GIF in memory before it
 * passes the bytes to SaveClipFile, so a failed encoding creates no file. Nothing is kept between
 * calls.
 */
#include "sharing/share_files.h"

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/render/png.h"
#include "services/user_folders.h"
#include "sharing/gif_encoder.h"
#include "engine/text/catalogue.h"

namespace sharing {

namespace fs = std::filesystem;

namespace {

// The sentence is translated first and the reason put into its {why} slot afterwards, so a
// translation may place the reason where its grammar wants it.
SaveResult Failed(bool picture, int code, const std::string& error) {
    const char* what = picture ? engine::Tr("Picture not saved: {why}") : engine::Tr("Clip not saved: {why}");
    return {false, "", engine::Fill(what, "why", DescribeWriteFault(code, error))};
}

}  // namespace

// A code without wording of its own, 0 included, gives back the fallback; that is why the savers
// start code at 0 and pass the writer's own error text.
std::string DescribeWriteFault(int errorCode, const std::string& fallback) {
    switch (errorCode) {
        case ENOSPC:
        case EDQUOT:
            return engine::Tr("the disk is full");
        case EACCES:
        case EPERM:
        case EROFS:
            return engine::Tr("the folder may not be written");
        case ENOENT:
        case ENOTDIR:
            return engine::Tr("the folder is not there");
        default:
            return fallback;
    }
}

// Only the pictures folder is tested for writing. A chosen folder or the data directory that
// cannot be written shows up later, as the message of a failed save.
std::string ShareFolder(const std::string& chosen, const std::string& dataDir) {
    if (!chosen.empty()) return chosen;
    std::string pictures = services::PicturesFolder();
    if (services::IsWritableFolder(pictures)) return pictures;
    return dataDir.empty() ? "." : dataDir;
}

std::string FileStem() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // Gives 30 characters, such as "EndlessFairway-20261224-074210", well within the buffer. Two
    // saves in the same second share a stem, and FreeFileName tells them apart.
    std::strftime(text, sizeof text, "EndlessFairway-%Y%m%d-%H%M%S", &local);
    return text;
}

std::string FreeFileName(const std::string& folder, const std::string& stem, const std::string& extension) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + extension;
        fs::path path = fs::path(folder) / name;
        // With the error code passed in, exists does not throw: a folder that cannot be looked
        // into counts as a free name, and the write then reports the fault. The count to 1000
        // bounds the search.
        if (!fs::exists(path, ec) || n >= 1000) return path.string();
    }
}

SaveResult SavePicture(const Picture& picture, const std::string& folder, const std::string& stem) {
    if (picture.Empty()) return {false, "", engine::Tr("There is no picture to save")};
    std::string path = FreeFileName(folder, stem, ".png");
    std::string error;
    int code = 0;
    // The row stride is width * 4: four bytes a pixel and no padding between rows.
    if (!engine::WritePng(path, picture.rgba.data(), picture.width, picture.height, picture.width * 4, error, &code))
        return Failed(true, code, error);
    return {true, path, engine::Tr("Picture saved")};
}

SaveResult SaveClipFile(const std::vector<std::uint8_t>& gif, const std::string& folder, const std::string& stem) {
    std::string path = FreeFileName(folder, stem, ".gif");
    std::string error;
    int code = 0;
    if (!engine::WriteFileAtomically(path, gif.data(), gif.size(), error, &code)) return Failed(false, code, error);
    return {true, path, engine::Tr("Clip saved")};
}

SaveResult SaveReplayFile(const std::vector<std::uint8_t>& replay, const std::string& folder, const std::string& stem) {
    if (replay.empty()) return {false, "", "There is no replay to save"};
    std::string path = FreeFileName(folder, stem, ".fairway");
    std::string error;
    int code = 0;
    if (!engine::WriteFileAtomically(path, replay.data(), replay.size(), error, &code)) return Failed("Replay", code, error);
    return {true, path, "Replay saved"};
}

SaveResult SaveClip(const Clip& clip, const std::string& folder, const std::string& stem) {
    if (clip.Empty()) return {false, "", engine::Tr("There is no clip to save")};
    std::vector<std::uint8_t> gif;
    std::string error;
    // The encoder reports text and no errno, so its error goes into the message directly instead
    // of through Failed.
    if (!EncodeGif(clip, gif, error)) return {false, "", engine::Fill(engine::Tr("Clip not saved: {why}"), "why", error)};
    return SaveClipFile(gif, folder, stem);
}

}  // namespace sharing
