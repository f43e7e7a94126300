// SPDX-License-Identifier: GPL-3.0-or-later
// emf_check FILE: reads an enhanced metafile with libuemf, an independent EMF reader, and exits 0
// when every record passes its size and content checks and the header names the file's size and
// record count; otherwise it says what failed and exits 1.

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int fail(const char* path, const std::string& why) {
    std::fprintf(stderr, "emf_check: %s: %s\n", path, why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("-", "usage: emf_check FILE");
    const char* path = argv[1];
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(U_EMRHEADER)) return fail(path, "shorter than a header");

    const char* const begin = file.data();
    const char* const end = file.data() + file.size();
    uint32_t records = 0, type = 0;
    for (const char* p = begin; p < end; ++records) {
        uint32_t size = 0;
        const std::string at =
            "record " + std::to_string(records) + " at byte " + std::to_string(p - begin);
        if (U_emf_record_sizeok(p, end, &size, &type, 1) != 1) return fail(path, at + ": bad size");
        if (U_emf_record_safe(p) != 1)
            return fail(path, at + ": unsafe, type " + std::to_string(type));
        p += size;
    }
    if (type != U_EMR_EOF) return fail(path, "no end-of-file record");
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(begin);
    if (header->emr.iType != U_EMR_HEADER || header->dSignature != U_ENHMETA_SIGNATURE)
        return fail(path, "no EMF header");
    if (header->nBytes != file.size()) return fail(path, "header size differs from the file's");
    if (header->nRecords != records) return fail(path, "header record count differs");
    return 0;
}
