// Items joined by commas: how the settings file keeps the source list and the language file the status
// bar's texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listora {

// An item with a blank, a double quote or a comma is quoted, its double quotes doubled; a single empty
// item is written as "" so that it reads back as one item.
std::string commaJoined(const std::vector<std::string>& items);

// Items end at a comma or a blank outside quotes; blanks between items are skipped, a comma at the end
// adds an empty item, and the text ends at a NUL byte.
std::vector<std::string> commaSplit(std::string_view text);

} // namespace listora
