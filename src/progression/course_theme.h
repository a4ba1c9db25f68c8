#pragma once

namespace progression {

// The course's colour theme as the level choice sees it: the chosen level asks for the desert
// or the snow look every frame. The course's look (a higher layer) implements it.
class CourseTheme {
public:
    virtual void WearDesert() = 0;
    virtual void WearSnow() = 0;

protected:
    ~CourseTheme() = default;
};

}  // namespace progression
