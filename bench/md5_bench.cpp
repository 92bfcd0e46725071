// FileDigest against OpenSSL's MD5 on the same 16 MiB file, both reading it in pieces of the
// same size, best of several interleaved runs: the digest gates every firmware update, so it
// must not be the slow part of a connection.
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "firmware/file_digest.h"
#include "firmware/md5.h"

namespace {

// 16 << 20 bytes is 16 MiB. Read in 16 KiB pieces, that is 1024 reads per digest.
constexpr std::size_t kFileSize = 16 << 20;
constexpr std::size_t kPiece = 16384;
constexpr int kRuns = 7;

// Returns an empty string when the file cannot be opened.
std::string OpenSslDigest(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    std::vector<unsigned char> piece(kPiece);
    // The loop ends when fread returns 0, at end of file or on a read error. Only `count` bytes
    // are hashed, so a short last piece is handled.
    while (const std::size_t count = std::fread(piece.data(), 1, piece.size(), file)) {
        EVP_DigestUpdate(context, piece.data(), count);
    }
    std::fclose(file);
    // The Md5::Digest array receives the 16 bytes that EVP_DigestFinal_ex writes.
    vemo::Md5::Digest digest{};
    EVP_DigestFinal_ex(context, digest.data(), nullptr);
    EVP_MD_CTX_free(context);
    return vemo::DigestText(digest);
}

}  // namespace

int main() {
    vemo::test::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "image.bin";
    std::vector<std::uint8_t> bytes(kFileSize);
    for (std::size_t i = 0; i < kFileSize; ++i) {
        // Each byte is bits 13 to 20 of the 64-bit product, so the content changes along the file.
        bytes[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    }
    vemo::test::WriteFile(path, bytes);

    std::string ours;
    std::string reference;
    double oursBest = 1e9;
    double referenceBest = 1e9;
    // Within each run, the two digests are timed one after the other, so cache warmth and machine
    // load reach both alike. Only the best of the 7 runs is kept.
    for (int run = 0; run < kRuns; ++run) {
        oursBest = std::min(oursBest, vemo::bench::Seconds([&] { ours = vemo::FileDigest(path); }));
        referenceBest =
            std::min(referenceBest, vemo::bench::Seconds([&] { reference = OpenSslDigest(path); }));
    }
    // Both results must match each other and the digest of the bytes in memory, so a fast but
    // wrong FileDigest fails instead of scoring.
    if (ours != reference || ours != vemo::Md5Text(bytes)) {
        std::fprintf(stderr, "md5: digests differ: %s, OpenSSL %s\n", ours.c_str(),
                     reference.c_str());
        return 1;
    }
    // kMiB is 16.0; for example, a best time of 0.05 s gives 320 MiB/s.
    constexpr double kMiB = kFileSize / double(1 << 20);
    char detail[160];
    std::snprintf(detail, sizeof detail, "FileDigest %.0f MiB/s / OpenSSL MD5 %.0f MiB/s",
                  kMiB / oursBest, kMiB / referenceBest);
    // Above 1 means FileDigest was faster. The goal of 0.9 lets it take up to about 1.11 times
    // OpenSSL's time.
    vemo::bench::PrintFigure("FileDigest throughput, 16 MiB file", referenceBest / oursBest, detail,
                             ">= 0.9");
    return 0;
}
