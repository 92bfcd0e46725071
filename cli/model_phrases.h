#pragma once

#include <string>
#include <string_view>

namespace vemo {

// Texts for the user name the models through placeholders that the profiles fill in:
//   {models}               every known model: "0x82 or 0x78"
//   {extensions}           their configuration file extensions: ".koralin or .tmc"
//   {extensions-by-model}  each extension with its model: ".koralin (model 0x82) or ..."
//   {iq-model}             the models that keep an IQ table, {iq-hardware} from which hardware
//   {logo-model}           the models whose defaults carry the logo
//   {module-model}         the models whose firmware comes as a package of modules
// Any other text in braces stays as it is.
std::string WithModelPhrases(std::string_view text);

}  // namespace vemo
