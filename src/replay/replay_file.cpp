// The replay file, little-endian:
//   magic "FWREPLAY", u16 format version, u8 length + the game's version,
//   u8 mode, u32 level or day, u64 seed, u8 ruggedness, u8 look (0 desert, 1 snow),
//   u8 end, varint holes target, varint stop frames,
//   u8 flags (1: continue taken, 2: frames comparable), u8 video answer,
//   varint holes, varint strokes, varint frames, u64 fingerprint,
//   varint shot count, varint bytes of shots, then the shots bit-packed (EncodeShots).
// Version 1 is the same without the ruggedness and the look.
#include "replay/replay_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "daily/daily_course.h"
#include "replay/bit_stream.h"

namespace replay {

namespace {

// Exactly eight characters without a terminating zero, so sizeof gives the number of bytes to
// write and compare.
constexpr char kMagic[8] = {'F', 'W', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::uint8_t kFlagContinue = 1, kFlagFramesComparable = 2;
constexpr std::uint8_t kVideoAnswers = 4;  // services::AdsMode: ready, none, fail, skip
constexpr float kMaxForce = 1e7f;

// ---- the shots: about nine bytes each

std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
// Undoes ZigZag, which turns 0, -1, 1, -2 into 0, 1, 2, 3 so that small distances either way
// become small codes. Back again, 3 gives 1 ^ -1 = -2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// A float as its sign, its exponent as a distance from a typical one, and its 23 raw mantissa bits.
void WriteFloat(BitWriter& w, std::uint32_t bits, int typicalExponent) {
    w.Bits(bits >> 31, 1);
    // With a typical exponent of 126, 0.75 (exponent 126) gives distance 0 and code 0, while 0.3
    // (exponent 125) gives -1 and code 1.
    w.Gamma(ZigZag(static_cast<int>((bits >> 23) & 0xFF) - typicalExponent));
    w.Bits(bits & 0x7FFFFF, 23);
}

bool ReadFloat(BitReader& r, std::uint32_t& bits, int typicalExponent) {
    std::uint64_t sign = r.Bits(1), code = 0;
    // Two exponents lie at most 255 apart, so a written code is at most 510. Refusing far larger
    // ones first keeps the addition below from overflowing.
    if (!r.Gamma(code) || code > 600) return false;
    std::int64_t exponent = typicalExponent + UnZigZag(code);
    // Outside 0 to 255 the exponent would spill into the sign bit when shifted into place.
    if (exponent < 0 || exponent > 255) return false;
    // The mantissa is read last, inside this expression, so the Ok() after it also covers the sign
    // and mantissa reads, which are not checked on their own.
    bits = static_cast<std::uint32_t>(sign << 31 | static_cast<std::uint64_t>(exponent) << 23 | r.Bits(23));
    return r.Ok();
}

int Exponent(std::uint32_t bits) { return static_cast<int>((bits >> 23) & 0xFF); }

// The larger of a unit vector's parts follows from the smaller: sqrt(1 - s * s), which every
// build rounds alike (only * - and sqrt); the file keeps the difference of its bits from that.
std::uint32_t LargerGuess(float smaller) {
    // Worked out in double and rounded to float once. fmax turns a negative difference or a NaN,
    // which damaged input can bring, into 0 before the root. A smaller part of 0.6 gives about
    // 0.8.
    const double s = smaller;
    return std::bit_cast<std::uint32_t>(static_cast<float>(std::sqrt(std::fmax(0.0, 1.0 - s * s))));
}

constexpr int kUnitExponent = 126;  // of numbers from 0.5 to 1

// DecodeShots must read the same fields in the same order, starting from the same step and force
// exponent. A change to either function makes existing files unreadable unless it comes with a new
// format version. Every float comes back bit for bit, which the fingerprint depends on.
std::vector<std::uint8_t> EncodeShots(const std::vector<game::Shot>& shots) {
    BitWriter w;
    std::uint64_t step = 0;
    int forceExponent = 127 + 8;  // forces are a few hundred
    for (const game::Shot& shot : shots) {
        // Steps are stored as distances: 100 and then 250 are written as 100 and 150, zigzag codes
        // 200 and 300. A step smaller than the one before wraps in the unsigned subtraction and
        // turns negative in the cast, which the decoder refuses.
        w.Gamma(ZigZag(static_cast<std::int64_t>(shot.releaseStep - step)));
        step = shot.releaseStep;
        const std::uint32_t x = std::bit_cast<std::uint32_t>(shot.direction.x);
        const std::uint32_t y = std::bit_cast<std::uint32_t>(shot.direction.y);
        // With the sign bit cleared, the bits of two finite floats order as integers just as their
        // magnitudes do. The choice is written out, so the decoder need not repeat the comparison.
        const bool xLarger = (x & 0x7FFFFFFF) >= (y & 0x7FFFFFFF);
        const std::uint32_t smaller = xLarger ? y : x, larger = xLarger ? x : y;
        w.Bits(xLarger, 1);
        WriteFloat(w, smaller, kUnitExponent);
        w.Bits(larger >> 31, 1);
        // Usually a small number, as the guess is close for a unit vector. A poor guess only costs
        // length, not precision: XOR with the same guess restores the exact bits.
        w.Gamma((larger & 0x7FFFFFFF) ^ LargerGuess(std::bit_cast<float>(smaller)));
        const std::uint32_t force = std::bit_cast<std::uint32_t>(shot.force);
        WriteFloat(w, force, forceExponent);
        // The next force is measured against this one. Forces of 200 and 300 have exponents 134
        // and 135, so from the starting 135 the distances are -1 and then 1.
        forceExponent = Exponent(force);
    }
    return w.Finish();
}

// A failed read breaks out of the loop and leaves fewer shots than count, which the check after
// the loop reports. Shots decoded before a failure stay in the vector, so the caller must drop it
// when this returns false.
bool DecodeShots(std::span<const std::uint8_t> bytes, std::size_t count, std::vector<game::Shot>& shots, std::string& error) {
    BitReader r(bytes);
    std::uint64_t step = 0;
    int forceExponent = 127 + 8;
    shots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t delta = 0, correction = 0;
        std::uint32_t smaller = 0, force = 0;
        if (!r.Gamma(delta)) break;
        const bool xLarger = r.Bits(1) != 0;
        if (!ReadFloat(r, smaller, kUnitExponent)) break;
        const std::uint64_t largerSign = r.Bits(1);
        if (!r.Gamma(correction) || correction > 0x7FFFFFFF) break;
        if (!ReadFloat(r, force, forceExponent)) break;
        forceExponent = Exponent(force);
        const std::int64_t stepDelta = UnZigZag(delta);
        // A distance of 0 passes. Bounding each distance also keeps the sum from overflowing:
        // 200,000 shots of 50 million steps come to 10^13, far within 64 bits.
        if (stepDelta < 0 || static_cast<std::uint64_t>(stepDelta) > kMaxFrames) {
            error = "shot " + std::to_string(i + 1) + " comes before the one before it, or far after it";
            return false;
        }
        step += static_cast<std::uint64_t>(stepDelta);
        // The guess is never negative and the correction has at most 31 bits, so the top bit is
        // free for the stored sign.
        const std::uint32_t larger =
            static_cast<std::uint32_t>(largerSign << 31) | (static_cast<std::uint32_t>(correction) ^ LargerGuess(std::bit_cast<float>(smaller)));
        game::Shot shot;
        shot.direction = {std::bit_cast<float>(xLarger ? larger : smaller), std::bit_cast<float>(xLarger ? smaller : larger)};
        shot.force = std::bit_cast<float>(force);
        shot.releaseStep = step;
        const float length = std::sqrt(shot.direction.x * shot.direction.x + shot.direction.y * shot.direction.y);
        // The finite test is needed because a NaN length would pass the comparison after it: any
        // comparison with NaN is false. The same goes for the force below.
        if (!std::isfinite(length) || std::fabs(length - 1) > 1e-3f) {
            error = "shot " + std::to_string(i + 1) + " has no direction";
            return false;
        }
        if (!std::isfinite(shot.force) || shot.force < 0 || shot.force > kMaxForce) {
            error = "shot " + std::to_string(i + 1) + " has an impossible force";
            return false;
        }
        shots.push_back(shot);
    }
    if (shots.size() != count || !r.AtCleanEnd()) {
        error = "the shots are damaged";
        return false;
    }
    return true;
}

// ---- the header

class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Writes the lowest size bytes by shifting, so the file is little-endian on any machine.
    void Fixed(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and 0 still takes one byte.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

// Reads check what is left before touching the bytes and return false when there is too little, so
// Decode can chain them. As at_ never passes the end, Left() cannot wrap around.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Fixed(std::uint64_t& v, int size) {
        if (Left() < static_cast<std::size_t>(size)) return false;
        v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(bytes_[at_++]) << (8 * i);
        return true;
    }
    // The field's type sets how many bytes are read, so changing the type of a field read this way
    // changes the file format.
    template <typename T>
    bool Fixed(T& out, int size = sizeof(T)) {
        std::uint64_t v = 0;
        // Goes to the plain overload even when T is 64 bits wide, since a non-template wins over
        // an equally good template; it does not call itself.
        if (!Fixed(v, size)) return false;
        out = static_cast<T>(v);
        return true;
    }
    bool Varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (Left() == 0) return false;
            const std::uint8_t b = bytes_[at_++];
            // Nine bytes carry 63 bits, so the tenth has room for one more. Allowing only 0 or 1
            // there also rules out an eleventh byte.
            if (shift == 63 && b > 1) return false;  // more than 64 bits
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // Gives a view into the source bytes, not a copy, so it is valid only as long as they are.
    bool Take(std::size_t size, std::span<const std::uint8_t>& out) {
        if (Left() < size) return false;
        out = bytes_.subspan(at_, size);
        at_ += size;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

DecodeResult Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// The file's own numbers for the looks, kept apart from the Theme enum so that reordering the enum
// does not change what existing files mean.
constexpr std::uint8_t kLookDesert = 0, kLookSnow = 1;

}  // namespace

progression::CourseShape CourseOfMode(const Mode& mode) {
    if (mode.kind == ModeKind::Daily)
        if (const std::optional<daily::Date> day = daily::DateOfNumber(mode.number)) {
            const daily::DailyCourse course = daily::CourseFor(*day);
            return {course.ruggedness, course.look};
        }
    // Endless and level games end up here, and so does a day number that is no date.
    return {};
}

// Writes only the current format. The order of the calls is the layout, and Decode has to follow
// it field by field.
std::vector<std::uint8_t> Encode(const Replay& replay) {
    ByteWriter w;
    w.Raw(kMagic, sizeof kMagic);
    w.Fixed(kFormatVersion, 2);
    // The length goes into one byte, so a longer version text is cut to 255 characters.
    const std::string version = replay.gameVersion.substr(0, 255);
    w.U8(static_cast<std::uint8_t>(version.size()));
    w.Raw(version.data(), version.size());
    w.U8(static_cast<std::uint8_t>(replay.mode.kind));
    w.Fixed(replay.mode.number, 4);
    w.Fixed(replay.seed, 8);
    // The clamp only makes the number fit its byte; whether such a course can be built is judged
    // on reading.
    w.U8(static_cast<std::uint8_t>(std::clamp(replay.course.ruggedness, 0, 255)));
    w.U8(replay.course.look == progression::Theme::Desert ? kLookDesert : kLookSnow);
    w.U8(static_cast<std::uint8_t>(replay.end));
    w.Varint(replay.holesTarget);
    w.Varint(replay.stopFrames);
    w.U8(static_cast<std::uint8_t>((replay.continueTaken ? kFlagContinue : 0) | (replay.framesComparable ? kFlagFramesComparable : 0)));
    w.U8(replay.videoAnswer);
    w.Varint(replay.result.holes);
    w.Varint(replay.result.strokes);
    w.Varint(replay.result.frames);
    w.Fixed(replay.result.fingerprint, 8);
    // Encoded before the counts are written because their size in bytes goes ahead of them.
    const std::vector<std::uint8_t> shots = EncodeShots(replay.shots);
    w.Varint(replay.shots.size());
    w.Varint(shots.size());
    w.Raw(shots.data(), shots.size());
    // A member of a local object is not moved by a plain return; without std::move the whole
    // buffer would be copied.
    return std::move(w.bytes);
}

// Goes from cheap checks to costly ones: size, magic and version, then the header fields and their
// ranges, and the shots last. The first failed check decides the message, and a refusal carries no
// half-filled replay.
DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) return Refuse("the file is too big to be a replay");
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Refuse("this is not a replay of Endless Fairway");
    ByteReader r(bytes.subspan(sizeof kMagic));
    std::uint16_t format = 0;
    // The version comes first because it decides which fields follow.
    if (!r.Fixed(format)) return Refuse("the replay is cut short");
    if (format < kOldestFormatVersion || format > kFormatVersion)
        return Refuse("the replay is of format version " + std::to_string(format) + "; this game plays versions " +
                      std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion) + " only");
    Replay replay;
    std::uint8_t versionLength = 0, mode = 0, ruggedness = 0, look = 0, end = 0, flags = 0;
    std::span<const std::uint8_t> text, shotBytes;
    std::uint64_t holesTarget = 0, holes = 0, strokes = 0, shotCount = 0, shotSize = 0;
    // The chain reads in file order and stops at the first field that is cut off. For version 1
    // the two course bytes are skipped without moving the reader, as those files do not have them.
    if (!r.Fixed(versionLength) || !r.Take(versionLength, text) || !r.Fixed(mode) || !r.Fixed(replay.mode.number) ||
        !r.Fixed(replay.seed) || (format >= 2 && (!r.Fixed(ruggedness) || !r.Fixed(look))) || !r.Fixed(end) ||
        !r.Varint(holesTarget) || !r.Varint(replay.stopFrames) || !r.Fixed(flags) || !r.Fixed(replay.videoAnswer) ||
        !r.Varint(holes) || !r.Varint(strokes) || !r.Varint(replay.result.frames) || !r.Fixed(replay.result.fingerprint) ||
        !r.Varint(shotCount) || !r.Varint(shotSize))
        return Refuse("the replay is cut short");
    replay.gameVersion.assign(text.begin(), text.end());
    // Checked before the cast, so the enum only ever holds a known kind; the end is treated the
    // same way below.
    if (mode > static_cast<std::uint8_t>(ModeKind::Daily)) return Refuse("the replay is of a kind of game this game does not know");
    replay.mode.kind = static_cast<ModeKind>(mode);
    // Needs the mode set just above, since a version 1 course is worked out from it.
    if (format == 1) {
        replay.course = CourseOfMode(replay.mode);
    } else {
        if (ruggedness < kMinRuggedness || ruggedness > kMaxRuggedness)
            return Refuse("the replay's course has a ruggedness of " + std::to_string(ruggedness) + ", which this game cannot build");
        if (look != kLookDesert && look != kLookSnow) return Refuse("the replay's course wears a look this game does not know");
        replay.course = {ruggedness, look == kLookDesert ? progression::Theme::Desert : progression::Theme::Snow};
    }
    if (end > static_cast<std::uint8_t>(EndKind::Stopped)) return Refuse("the replay ends in a way this game does not know");
    replay.end = static_cast<EndKind>(end);
    // A value of 3 sets both known flags and passes; 4 is an unknown bit and is refused.
    if (flags & ~(kFlagContinue | kFlagFramesComparable)) return Refuse("the replay has flags this game does not know");
    replay.continueTaken = flags & kFlagContinue;
    replay.framesComparable = flags & kFlagFramesComparable;
    if (replay.videoAnswer >= kVideoAnswers) return Refuse("the replay's video answer is unknown");
    // Bounds before anything is simulated or allocated: a claim of a billion frames ends here.
    if (replay.result.frames > kMaxFrames || replay.stopFrames > kMaxFrames)
        return Refuse("the replay claims " + std::to_string(std::max(replay.result.frames, replay.stopFrames)) +
                      " frames, more than a game can have (" + std::to_string(kMaxFrames) + ")");
    // Compared while still 64 bits wide: narrowed first, 4294967297 would pass as 1.
    if (holes > kMaxShots || strokes > kMaxShots || holesTarget > kMaxShots) return Refuse("the replay claims more holes or strokes than a game can have");
    replay.holesTarget = static_cast<std::uint32_t>(holesTarget);
    replay.result.holes = static_cast<std::uint32_t>(holes);
    replay.result.strokes = static_cast<std::uint32_t>(strokes);
    // Recorder takes the strokes from the same list as the shots, so the two must agree. The limit
    // also bounds what DecodeShots reserves and keeps the multiplication below from overflowing.
    if (shotCount > kMaxShots || shotCount != strokes) return Refuse("the replay's shots do not match its strokes");
    // A shot takes at least 30 bits, so the count cannot outrun the bytes.
    if (shotSize != r.Left() || shotCount * 30 > shotSize * 8) return Refuse("the replay's shots are cut short or followed by other bytes");
    // Cannot fail, since shotSize was just found equal to what is left.
    r.Take(shotSize, shotBytes);
    std::string error;
    if (!DecodeShots(shotBytes, shotCount, replay.shots, error)) return Refuse("the replay is damaged: " + error);
    // Steps never go back, so the last one is the largest. DecodeShots bounds only the distance
    // between shots, and their sum can still exceed the limit.
    if (!replay.shots.empty() && replay.shots.back().releaseStep > kMaxFrames) return Refuse("the replay's shots go on longer than a game can");
    return {std::move(replay), {}};
}

DecodeResult ReadReplayFile(const std::string& path) {
    std::error_code ec;
    // Asked first because on Linux a folder can be opened for reading and fails only at the read.
    // With an error code the call does not throw; a missing path gives false and is reported by
    // fopen.
    if (std::filesystem::is_directory(path, ec)) return Refuse(path + " is a folder, not a replay");
    // C's stdio rather than iostreams, which would weigh 27 KB in the browser's download.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return Refuse("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        // Checked after each block, so at most 16 KB beyond the limit is ever held.
        if (bytes.size() > kMaxFileBytes) {
            std::fclose(in);
            return Refuse(path + " is too big to be a replay");
        }
    }
    // The loop ends alike at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before the stream is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return Refuse("cannot read " + path);
    return Decode(bytes);
}

// Writes beside the target and renames at the end, so a replay already at path stays whole until
// the new one is complete.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(replay);
    const std::string part = path + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes what stdio still buffers, so a full disk may show only here. The file is
    // closed after a short write too.
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
        error = "cannot write " + path;
        // If the file did not open, there is nothing of this call's to remove.
        if (out) std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    // Replaces an existing file at path, and reports failure through ec rather than by throwing.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace replay
