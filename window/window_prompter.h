#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prompter.h"

namespace vemo {

// What a file dialog asks: direction, title, one filter, the folder it opens in.
struct FileDialogRequest {
    bool save = false;
    std::u16string title;
    std::u16string filterDescription;  // e.g. u"IQ-Table."
    std::u16string filterPattern;      // e.g. u"*.iqc"
    std::filesystem::path folder;

    bool operator==(const FileDialogRequest&) const = default;
};

// The modal questions of the window: the core's box, and the file dialogs and the replace
// question of the manufacturer's file buttons. Tests answer them.
class WindowPrompter : public Prompter {
public:
    // A modal question with Yes and No buttons, captioned like the box; true for Yes.
    virtual bool AskYesNo(std::u16string_view question) = 0;
    // The path the user chose, or nothing when the dialog was cancelled.
    virtual std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) = 0;
};

}  // namespace vemo
