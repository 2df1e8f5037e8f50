#pragma once

#include <optional>
#include <string>

// The button pictures that sellers' pages link to ("lmi01.png" .. "lmi03.png"): drawn here so the
// service needs no files of its own beside its data folder.
namespace ButtonImages {

// PNG bytes for a file name, nothing for a name that is not one of the buttons.
std::optional<std::string> png(const std::string &fileName);

} // namespace ButtonImages
