#include "window/qt_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "session/utf8.h"

namespace vemo {

namespace {

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// `folder`, or the closest folder above it that exists.
std::filesystem::path NearestFolder(std::filesystem::path folder) {
    std::error_code error;
    while (!std::filesystem::is_directory(folder, error) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

void QtPrompter::ShowMessageBox(std::u16string_view text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), ToQString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtPrompter::AskYesNo(std::u16string_view question) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), ToQString(question),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::filesystem::path> QtPrompter::ChooseFile(const FileDialogRequest& request) {
    const QString title = ToQString(request.title);
    const QString filter = ToQString(request.filterDescription) + QStringLiteral(" (") +
                           ToQString(request.filterPattern) + QStringLiteral(")");
    // Given a folder that does not exist, the dialog would offer its name as the file name,
    // and one Enter would save under it. It opens in the nearest folder that exists instead,
    // with the name field empty.
    QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
    dialog.setDirectory(ToQString(PathText(NearestFolder(request.folder)).value_or(u"")));
    // Saving confirms overwriting; no default suffix is added.
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The caller completes a name with its extension, so opening takes a name as typed
    // ("setup" for setup.tmc) rather than insisting that it exists; a missing file is then the
    // caller's read error.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        dialog.selectedFiles().constFirst().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdU16String());
}

}  // namespace vemo
