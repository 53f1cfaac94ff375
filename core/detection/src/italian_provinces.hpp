// The Italian provinces: their two-letter codes (sigle) and names, the
// present ones and the Sardinian ones abolished in 2016, which older
// documents still carry.
#pragma once

#include <cstddef>
#include <string_view>

namespace zandrelo::detection {

// Two capitals that are a province's code ("RM", "SU", "BT").
bool is_province_code(std::string_view code);

// The length of the longest province name at `pos` ("Monza e della
// Brianza", "Reggio di Calabria", "L'Aquila"), in any case of its ASCII
// letters and followed by no letter; 0 when none is there.
std::size_t province_name_at(std::string_view text, std::size_t pos);

// Whether the text just before `end` (blanks left out) is a name of the
// province of `code`, starting a word: "Reggio Calabria" before "(RC)".
bool province_name_before(std::string_view text, std::size_t end, std::string_view code);

}  // namespace zandrelo::detection
