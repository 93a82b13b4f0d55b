// Extraction benchmark (not a test): ExtractZip against a plain single-threaded minizip
// loop that inflates each member and writes it in 16 KB pieces, on the same archives,
// in turns, into fresh folders. Prints the medians and their ratios, once with every
// processor this process may use and once held to one processor.
//   ExtractBenchmark.exe <work folder> <rounds> <name>=<archive.zip>...
#include "platform/zip/ExtractZip.h"

#include <minizip/unzip.h>
// after unzip.h, which it needs
#include <minizip/iowin32.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr unsigned kPiece = 16 * 1024;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The plain loop: each member in central directory order, inflated by minizip and
// written in 16 KB pieces, its times set; no checks beyond minizip's own.
bool MinizipLoop(const std::string& archivePath, const std::string& folder)
{
    zlib_filefunc64_def files{};
    fill_win32_filefunc64A(&files);
    const unzFile archive = unzOpen2_64(archivePath.c_str(), &files);
    if (!archive)
        return false;
    std::array<char, kPiece> piece;
    bool ok = true;
    for (int step = unzGoToFirstFile(archive); ok && step == UNZ_OK; step = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        ok = unzOpenCurrentFile(archive) == UNZ_OK;
        const HANDLE file = CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = ok && file != INVALID_HANDLE_VALUE;
        for (int read = 0; ok && (read = unzReadCurrentFile(archive, piece.data(), kPiece)) != 0;) {
            DWORD written = 0;
            ok = read > 0 && WriteFile(file, piece.data(), static_cast<DWORD>(read), &written, nullptr);
        }
        FILETIME local{}, universal{};
        DosDateTimeToFileTime(HIWORD(info.dosDate), LOWORD(info.dosDate), &local);
        LocalFileTimeToFileTime(&local, &universal);
        if (ok)
            SetFileTime(file, &universal, &universal, &universal);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        unzCloseCurrentFile(archive);
    }
    unzClose(archive);
    return ok;
}

bool ExtractZipOnce(const std::string& archivePath, const std::string& folder)
{
    return platform::zip::ExtractZip(platform::ControlRef{}, archivePath, folder) == platform::zip::kExtracted;
}

void RemoveFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double minizip = 0;
    double extractZip = 0;
};

// Both ways in turns, each into a fresh folder; medians in milliseconds.
Timing Measure(const std::string& archive, const std::string& work, int rounds)
{
    std::vector<double> minizip, extractZip;
    const auto once = [&](const std::function<bool(const std::string&, const std::string&)>& extract,
                          std::vector<double>& times, const std::string& folder) {
        RemoveFolder(folder);
        CreateDirectoryA(folder.c_str(), nullptr);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const bool ok = extract(archive, folder);
        QueryPerformanceCounter(&end);
        if (!ok) {
            std::fprintf(stderr, "extraction of %s failed\n", archive.c_str());
            std::exit(1);
        }
        times.push_back(Milliseconds(start, end));
        RemoveFolder(folder);
    };
    // One round of each uncounted: the archive and the code paged in.
    for (int round = -1; round < rounds; ++round) {
        std::vector<double> minizipRound, extractRound;
        once(MinizipLoop, round < 0 ? minizipRound : minizip, work + "\\minizip");
        once(ExtractZipOnce, round < 0 ? extractRound : extractZip, work + "\\extractzip");
    }
    return {Median(minizip), Median(extractZip)};
}

unsigned ProcessorsOf(DWORD_PTR mask)
{
    return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(mask)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ExtractBenchmark <work folder> <rounds> <name>=<archive.zip>...\n");
        return 2;
    }
    const std::string work = argv[1];
    const int rounds = std::max(1, std::atoi(argv[2]));
    CreateDirectoryA(work.c_str(), nullptr);

    DWORD_PTR processMask = 0, systemMask = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask);
    std::printf("processors: %u of this process (%u in the system); %d rounds, medians\n",
                ProcessorsOf(processMask), ProcessorsOf(systemMask), rounds);
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string archive = argument.substr(equals + 1);

        SetProcessAffinityMask(GetCurrentProcess(), processMask);
        const Timing all = Measure(archive, work, rounds);
        // The lowest processor alone: ExtractZip then inflates on one thread.
        SetProcessAffinityMask(GetCurrentProcess(), processMask & (~processMask + 1));
        const Timing one = Measure(archive, work, rounds);
        SetProcessAffinityMask(GetCurrentProcess(), processMask);

        std::printf("%-12s %u processors: minizip loop %8.1f ms, ExtractZip %8.1f ms, ratio %.2f\n", name.c_str(),
                    ProcessorsOf(processMask), all.minizip, all.extractZip, all.extractZip / all.minizip);
        std::printf("%-12s 1 processor:  minizip loop %8.1f ms, ExtractZip %8.1f ms, ratio %.2f\n", name.c_str(),
                    one.minizip, one.extractZip, one.extractZip / one.minizip);
    }
    RemoveFolder(work);
    return 0;
}
