/*
 * Splits a run's output into lines and parses each as one JSON object, adding a test failure
 * (without stopping the test) for any line that is not one.
 */
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <string>
#include <vector>

namespace vemo::test {

// Every line of `out` as a JSON object.
inline std::vector<QJsonObject> JsonLines(const std::string& out) {
    std::vector<QJsonObject> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        EXPECT_TRUE(document.isObject()) << line;
        // A line that fails still adds an object, empty when not an object, so indices keep
        // matching the output's lines.
        lines.push_back(document.object());
    }
    return lines;
}

}  // namespace vemo::test
