#include "sharing/clip.h"

#include <algorithm>
#include <cmath>

namespace sharing {

FrameStore::FrameStore(int frameWidth, int frameHeight, int frameCapacity)
    : width(frameWidth),
      height(frameHeight),
      capacity(frameCapacity),
      pixels(static_cast<size_t>(frameWidth) * frameHeight * frameCapacity),
      times(static_cast<size_t>(frameCapacity)) {}

Clip::Clip(std::shared_ptr<const FrameStore> store, int first, int count)
    : store_(std::move(store)), first_(first), count_(store_ ? std::clamp(count, 0, store_->capacity) : 0) {}

const std::uint16_t* Clip::Frame(int i) const { return store_->Slot((first_ + i) % store_->capacity); }

double Clip::Time(int i) const { return store_->times[static_cast<size_t>((first_ + i) % store_->capacity)]; }

double Clip::Seconds() const {
    if (count_ == 0) return 0;
    double span = Time(count_ - 1) - Time(0);
    return span + (count_ > 1 ? span / (count_ - 1) : 1.0 / 30);
}

int Clip::DelayCentiseconds(int i) const {
    auto at = [this](int k) {  // hundredths from the first frame to frame k's start
        if (k < count_) return static_cast<long>(std::lround((Time(k) - Time(0)) * 100));
        return static_cast<long>(std::lround(Seconds() * 100));
    };
    return std::max(2, static_cast<int>(at(i + 1) - at(i)));
}

}  // namespace sharing
