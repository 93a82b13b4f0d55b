#pragma once
// What the extraction tests share: running an extraction, placing an embedded archive,
// listing a folder.
#include "platform/zip/ExtractZip.h"

#include "files/ScratchFolder.h"
#include "zip/EmbeddedBytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qtest {

// ExtractZip's result; the progress events go to `progress` and the cause of a failure
// to `failure` when given.
inline int Extract(const std::string& archive, const std::string& target, std::vector<int>* progress = nullptr,
                   platform::zip::ExtractFailure* failure = nullptr)
{
    platform::zip::ExtractProgress report;
    if (progress)
        report = [progress](int percent) { progress->push_back(percent); };
    return platform::zip::ExtractZip(platform::ControlRef{}, archive, target, report, failure);
}

// Writes fixture `resource` into the folder as `fileName` and returns its path.
inline std::string PlaceArchive(const ScratchFolder& folder, const char* resource,
                                const char* fileName = "archive.zip")
{
    const std::string_view bytes = EmbeddedBytes(resource);
    EXPECT_FALSE(bytes.empty()) << resource;
    folder.MakeFile(fileName, bytes);
    return folder / fileName;
}

} // namespace qtest

namespace platform::zip {

// Failures by name in the tests' messages.
inline void PrintTo(ExtractFailure failure, std::ostream* out)
{
    constexpr const char* kNames[] = {"none", "damaged", "in use", "disk full", "not writable"};
    *out << kNames[static_cast<int>(failure)];
}

} // namespace platform::zip
