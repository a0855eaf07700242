// quillbeam-samples: the framework's pieces as a game developer meets them.
//   quillbeam-samples --list          names the samples
//   quillbeam-samples NAME [--seed S] runs one headless and prints what happened
#include "SampleRegistry.hpp"

#include "backends/process/ProcessMemory.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns 2, the code main also uses for a bad seed or an unknown sample, while a sample that runs
// supplies its own exit code.
int Usage() {
    std::fprintf(stderr, "usage: quillbeam-samples --list | NAME [--seed S]\n");
    return 2;
}

int List() {
    for (const Sample& sample : Samples()) {
        // Names are padded to 24 columns; a longer one is printed whole and pushes its description
        // right.
        std::printf("%-24s %s\n", sample.name.c_str(), sample.description.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Kiln::ProcessMemory::KeepFreedMemory();
    if (argc < 2) {
        return Usage();
    }
    const std::string first = argv[1];
    if (first == "--list") {
        return List();
    }
    SampleOptions options;
    options.contentRoot = QUILLBEAM_SAMPLES_CONTENT;
    // Starts at 2 because argv[1] is the sample name.
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        // A --seed with nothing after it fails this test and is reported as an unknown option.
        if (option == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.seed = std::strtoull(argv[++i], &end, 10);
            // strtoull stops at the first character it cannot use, so "12x" leaves end on the x
            // and is refused.
            if (*end != '\0') {
                std::fprintf(stderr, "quillbeam-samples: --seed needs a whole number, got '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "quillbeam-samples: unknown option '%s'\n", option.c_str());
            return Usage();
        }
    }
    for (const Sample& sample : Samples()) {
        if (sample.name == first) {
            return sample.run(options);
        }
    }
    std::fprintf(stderr, "quillbeam-samples: no sample named '%s' (try --list)\n", first.c_str());
    return 2;
}
