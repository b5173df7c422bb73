// Fuzz entry of the PAF reader. The first byte picks the layout (0: PAF 3,
// 1: PAF 4, 2: PAF 5, by its value modulo 3); the rest is the database file,
// padded with zeros to the size of a header and one group map so that short
// inputs still reach the structure checks. The file is loaded as that layout
// and everything the model hands out is decoded, so a read outside the
// mapping, an overflow, a runaway chain or an index outside its range shows
// up under the sanitizers. Also built into the PAF corpus replayer.
#include "model/Error.h"
#include "paf/PAF3Collection.h"
#include "paf/PAF4Collection.h"
#include "paf/PAF5Collection.h"
#include "tests/paf/PafDecodeAll.h"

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
    const std::size_t minimum = (layout == 2 ? 12288 : 4096) + 8192;
    WriteScratch(data + 1, size - 1, std::max(size - 1, minimum));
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
