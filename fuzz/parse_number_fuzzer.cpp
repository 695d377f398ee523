// SPDX-License-Identifier: GPL-3.0-or-later
// Every input either is rejected with ConversionError or gives the value of the accepted form;
// any disagreement with the description in parse_number_check.h aborts with the text shown.

#include "parse_number_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    text::SetDecimalSeparator(',');
    return 0;
}

// std::regex recurses once per character and runs out of stack near 30000 characters under
// AddressSanitizer; fuzz.sh keeps inputs to 4096 bytes, and longer ones are not judged.
constexpr std::size_t kLongestJudged = 8192;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kLongestJudged) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string fault = parse_number_check::Check(input);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s for the input of %zu bytes '%.*s'\n", fault.c_str(), size,
                     static_cast<int>(size), input.data());
        std::abort();
    }
    return 0;
}
