/*
 * Decodes single frames from a shared store and turns their drawing times into display times;
 * Decode and Time need an i from 0 to FrameCount() - 1 and do not check it.
 */
#include "sharing/clip.h"

#include <algorithm>
#include <cmath>

#include "sharing/run_length.h"

namespace sharing {

Clip::Clip(std::shared_ptr<const FrameStore> store) : store_(std::move(store)) {}

void Clip::Decode(int i, std::uint16_t* out) const {
    const StoredFrame& f = store_->frames[static_cast<size_t>(i)];
    DecodeFrame(store_->bytes.data() + f.offset, f.size, out, static_cast<size_t>(Width()) * Height());
}

double Clip::Time(int i) const { return store_->frames[static_cast<size_t>(i)].time; }

double Clip::Seconds() const {
    const int count = FrameCount();
    if (count == 0) return 0;
    double span = Time(count - 1) - Time(0);
    // Four frames 0.1 s apart span 0.3 s and last 0.4 s.
    return span + (count > 1 ? span / (count - 1) : 1.0 / 30);
}

int Clip::DelayCentiseconds(int i) const {
    const int count = FrameCount();
    auto at = [this, count](int k) {  // hundredths from the first frame to frame k's start
        if (k < count) return static_cast<long>(std::lround((Time(k) - Time(0)) * 100));
        return static_cast<long>(std::lround(Seconds() * 100));
    };
    // Differences of rounded starts keep rounding errors from adding up: starts at 0, 3, 7 and 10
    // give 3, 4 and 3.
    return std::max(2, static_cast<int>(at(i + 1) - at(i)));
}

}  // namespace sharing
