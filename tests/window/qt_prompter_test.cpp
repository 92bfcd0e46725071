#include "window/qt_prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "support/temp_folder.h"

namespace vemo {
namespace {

// The file dialog as the user first sees it: the folder it opens in and the name field.
struct FirstLook {
    QString folder;
    QString name;
};

// Opens the dialog for `request`, notes its first look and cancels it.
FirstLook OpenAndCancel(const FileDialogRequest& request) {
    FirstLook look;
    QTimer::singleShot(0, [&look] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                look.folder = dialog->directory().absolutePath();
                look.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                dialog->reject();
            }
        }
    });
    QtPrompter prompter;
    EXPECT_EQ(prompter.ChooseFile(request), std::nullopt) << "cancelled";
    return look;
}

// However the folder stands, the name field starts empty: one Enter never saves a file the
// user did not name.
TEST(QtPrompter, FileDialogsOpenWithoutAFileName) {
    test::TempFolder base{"vemo-window"};
    const QString basePath = QString::fromStdString(base.Path().string());
    for (bool save : {true, false}) {
        const FirstLook missing = OpenAndCancel(
            {save, u"Save Configuration", u"Config.", u"*.tmc", base.Path() / "config"});
        EXPECT_EQ(missing.folder, basePath) << "the nearest folder that exists";
        EXPECT_EQ(missing.name, "");

        std::filesystem::create_directories(base.Path() / "config");
        const FirstLook existing = OpenAndCancel(
            {save, u"Save Configuration", u"Config.", u"*.tmc", base.Path() / "config"});
        EXPECT_EQ(existing.folder, basePath + "/config");
        EXPECT_EQ(existing.name, "");
        std::filesystem::remove(base.Path() / "config");
    }
}

}  // namespace
}  // namespace vemo
