// Writes a synthetic ODX-D document of about the given size:
//   odx_synthetic_generator <size in MB> <output file>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SyntheticOdx.h"

// Builds the whole document in memory and writes it in one piece, in binary mode so that the bytes
// on disk match the size printed.
int main(int p_argc, char** p_argv)
{
    if (p_argc != 3) {
        std::fprintf(stderr, "usage: %s <size in MB> <output file>\n", p_argv[0]);
        return 2;
    }
    const double megabytes = std::atof(p_argv[1]);
    // Also catches text that is no number, for which atof gives 0.
    if (megabytes <= 0) {
        std::fprintf(stderr, "the size must be positive\n");
        return 2;
    }
    const std::string text = odxbench::MakeSyntheticOdx(static_cast<std::size_t>(megabytes * 1024 * 1024));
    std::FILE* pFile = std::fopen(p_argv[2], "wb");
    // A short write counts as a failure, just like a file that cannot be opened.
    if (pFile == nullptr || std::fwrite(text.data(), 1, text.size(), pFile) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", p_argv[2]);
        return 1;
    }
    std::fclose(pFile);
    std::printf("%s: %zu bytes\n", p_argv[2], text.size());
    return 0;
}
