#pragma once

#include <string_view>

namespace vemo {

// The modal box the core shows the user; tests answer it.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A modal box with only an OK button, captioned with the application's name; returns when
    // the user has closed it.
    virtual void ShowMessageBox(std::u16string_view text) = 0;
};

}  // namespace vemo
