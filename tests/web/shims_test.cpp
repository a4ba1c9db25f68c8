// The browser build's stand-ins for what emscripten's libc++ lacks (web/include), held to the
// standard's contract. Built by web/CMakeLists.txt and run under Node.js by scripts/web-test.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAIL %s\n", what);
        ++failures;
    }
}

struct FloatCase {
    const char* text;
    std::errc error;
    int used;      // characters taken
    double value;  // when parsed
};

}  // namespace

int main() {
    const FloatCase cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-2.5e-3", std::errc{}, 7, -0.0025},
        {"0.25x", std::errc{}, 4, 0.25},        // the longest number at the front
        {"7", std::errc{}, 1, 7},
        {"-0x10", std::errc{}, 2, -0.0},        // no hexadecimal floats: "-0", then stops
        {"+1", std::errc::invalid_argument, 0, 0},  // from_chars takes no '+'...
        {" 1", std::errc::invalid_argument, 0, 0},  // ...and no leading blank
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const FloatCase& c : cases) {
        for (int asFloat = 0; asFloat < 2; ++asFloat) {
            double d = -7;
            float f = -7;
            const char* end = c.text + std::strlen(c.text);
            const std::from_chars_result r = asFloat ? std::from_chars(c.text, end, f) : std::from_chars(c.text, end, d);
            const double got = asFloat ? f : d;
            char what[96];
            std::snprintf(what, sizeof what, "from_chars(\"%s\") as %s", c.text, asFloat ? "float" : "double");
            Expect(r.ec == c.error && r.ptr == c.text + c.used, what);
            // A failed parse leaves the value alone.
            Expect(c.error == std::errc{} ? got == static_cast<double>(asFloat ? static_cast<float>(c.value) : c.value)
                                          : got == -7,
                   what);
        }
    }
    Expect(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
    Expect(std::bit_cast<float>(0xc0000000u) == -2.0f, "bit_cast to -2.0f");
    static_assert(std::bit_cast<std::uint32_t>(0.0f) == 0, "bit_cast in a constant expression");
    std::printf("%s\n", failures ? "web: the libc++ stand-ins failed" : "web: the libc++ stand-ins hold");
    return failures ? 1 : 0;
}
