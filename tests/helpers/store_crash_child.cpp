// Child for the store's crash test: `store_crash_child <dir> [maxFrames]`.
// Opens the store in <dir> and runs "frames" 1, 2, ...: frame i sets "frame" = i,
// "k<i % 50>" = i and "text" = CrashChildText(i), then commits. After each successful commit it
// prints i on its own line and flushes, so the parent knows what was committed. It runs until
// killed or until maxFrames (default 300000). Exit code 2 if the store has no file or a commit
// fails, 1 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/helpers/StoreCrashChild.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <dir> [maxFrames]\n", argv[0]);
        return 1;
    }
    const long maxFrames = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 300000;
    auto store = furrow::KeyValueStore::Open(argv[1]);
    if (store->Path().empty()) return 2;  // fell back to memory: nothing to test
    for (int i = 1; i <= maxFrames; ++i) {
        store->SetInt("frame", i);
        store->SetInt("k" + std::to_string(i % furrow::test::kCrashChildSlots), i);
        store->SetString("text", furrow::test::CrashChildText(i));
        if (!store->CommitFrame()) return 2;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
