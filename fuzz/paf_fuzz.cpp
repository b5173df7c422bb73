// Fuzz entry of the PAF reader. The first byte picks the layout (its value
// modulo 3: 0 PAF 3, 1 PAF 4, 2 PAF 5) and the mode:
// - bit 7 clear: the rest is the database file itself, padded with zeros to
//   the size of a header and one group map so that short inputs still reach
//   the structure checks;
// - bit 7 set: the rest is a list of patches to the fixture writer's sample
//   database of that layout, each a 32-bit offset (taken modulo the file
//   size), a count byte (1 + its value modulo 16) and that many bytes. Sound
//   structure with damaged fields is what most real damage looks like, and
//   these inputs stay small, so the fuzzer reaches far into the records.
// The file is loaded as that layout and everything the model hands out is
// decoded, so a read outside the mapping, an overflow, a runaway chain or an
// index outside its range shows up under the sanitizers. Also built into the
// PAF corpus replayer.
#include "text/Error.h"
#include "paf/PAF3Collection.h"
#include "paf/PAF4Collection.h"
#include "paf/PAF5Collection.h"
#include "tests/paf/PafDecodeAll.h"

// The sample databases come from the tests' fixture writer, compiled in here
// because the fuzz programs link no test code.
#include "tests/support/PafFixtureWriter.cpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace kinloom;

const std::string& ScratchFile()
{
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/kinloom-fuzz-XXXXXX.paf";
        int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { unlink(ScratchFile().c_str()); });
        return pattern;
    }();
    return path;
}

void WriteScratch(const std::uint8_t* data, std::size_t size, std::size_t minimum)
{
    int fd = open(ScratchFile().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0) std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    close(fd);
    if (truncate(ScratchFile().c_str(), static_cast<off_t>(minimum)) != 0 && minimum > 0) std::abort();
}

// The sample database of a layout with the patches of the input applied.
std::string Patched(int layout, const std::uint8_t* data, std::size_t size)
{
    static const std::string samples[3] = {test::paf::WritePaf(test::paf::SampleTree(), 300),
                                           test::paf::WritePaf(test::paf::SampleTree(), 400),
                                           test::paf::WritePaf(test::paf::SampleTree(), 500)};
    std::string file = samples[layout];
    while (size >= 5) {
        const std::uint32_t at = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
        std::size_t n = 1 + data[4] % 16;
        data += 5;
        size -= 5;
        n = std::min(n, size);
        for (std::size_t i = 0; i < n; ++i) file[(std::size_t(at) + i) % file.size()] = static_cast<char>(data[i]);
        data += n;
        size -= n;
    }
    return file;
}

std::unique_ptr<WPAFCollection> Open(int layout)
{
    switch (layout) {
    case 0: return std::make_unique<WPAF3Collection>(ScratchFile());
    case 1: return std::make_unique<WPAF4Collection>(ScratchFile());
    default: return std::make_unique<WPAF5Collection>(ScratchFile());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int layout = data[0] % 3;
    if (data[0] & 0x80) {
        const std::string file = Patched(layout, data + 1, size - 1);
        WriteScratch(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), file.size());
    } else {
        const std::size_t minimum = (layout == 2 ? 12288 : 4096) + 8192;
        WriteScratch(data + 1, size - 1, std::max(size - 1, minimum));
    }
    std::unique_ptr<WPAFCollection> collection = Open(layout);
    try {
        if (!collection->Load(SilentProgress())) std::abort();  // only Cancel stops a load
    } catch (const WError& e) {
        // A file whose structure cannot be read fails with the one message.
        if (e.what() != collection->GetInvalidFileMessage()) std::abort();
        return 0;
    }
    // The counts never claim more records than the file has room for.
    const std::uint64_t fileSize = collection->GetFile().FileSize();
    if (std::uint64_t(collection->GetHighestRIN()) * collection->Shape(paf::kTypeIndividual).Size > fileSize) std::abort();
    if (std::uint64_t(collection->GetMarriageCount()) * collection->Shape(paf::kTypeMarriage).Size > fileSize) std::abort();
    const test::DecodeReport report = test::DecodeAll(*collection);
    for (const std::string& problem : report.Problems) {
        std::fprintf(stderr, "index outside its range: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
