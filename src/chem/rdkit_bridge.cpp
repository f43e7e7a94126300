// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/rdkit_bridge.h"

#include "core/formats/molfile_write.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>

#include <mutex>
#include <sstream>
#include <streambuf>

namespace kestro {

namespace {

/// Longer logs are cut: what is never read back does not pile up.
constexpr size_t longestLog = 1 << 16;

// All captures on one thread share this one string, and no other thread touches it, so it needs no
// lock.
std::string& threadLog() {
    thread_local std::string text;
    return text;
}

/// Appends what is written to the log of the writing thread.
class ThreadLogBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override {
        // The length is tested before appending, so a single long write may carry the log past
        // `longestLog`; later writes are then dropped.
        if (c != traits_type::eof() && threadLog().size() < longestLog)
            threadLog() += traits_type::to_char_type(c);
        // Dropped characters are reported as written too. Returning eof would put the shared
        // stream into a failed state and silence later logs on every thread.
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::string& log = threadLog();
        if (log.size() < longestLog) log.append(s, static_cast<size_t>(n));
        return n;
    }
};

/// RDKit's error and warning logs go into the thread's buffer from the first capture on. The
/// stream outlives RDKit's loggers, which flush it when the program ends.
void routeLogs() {
    // The loggers belong to the whole process, so the first capture on any thread redirects them
    // and the others wait until that is done.
    static std::once_flag once;
    std::call_once(once, [] {
        RDLog::InitLogs();
        static std::ostream* const stream = new std::ostream(new ThreadLogBuffer);
        for (const RDLogger& log : {rdErrorLog, rdWarningLog})
            if (log) log->dp_dest = stream;
    });
}

} // namespace

RdkitLog::RdkitLog() {
    // Routing comes before clearing. Since the buffer is shared within a thread, starting a second
    // capture also empties what an earlier one there has gathered.
    routeLogs();
    clear();
}

void RdkitLog::clear() {
    threadLog().clear();
}

std::string RdkitLog::text() const {
    std::string out;
    std::istringstream lines(threadLog());
    // A stamp such as "[12:34:56] " has its closing bracket at index 9 and takes 11 characters
    // with the space.
    for (std::string line; std::getline(lines, line);) {
        // "[hh:mm:ss] text"
        if (line.size() > 11 && line[0] == '[' && line[9] == ']') line.erase(0, 11);
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string aromaticDummiesRefused(RDKit::RWMol& unsanitized) {
    // A molecule parsed without sanitizing has no ring information yet, and the loop below needs
    // it.
    RDKit::MolOps::fastFindRings(unsanitized);
    std::vector<bool> counted(unsanitized.getNumAtoms(), false);
    int32_t dummies = 0;
    for (const std::vector<int>& ring : unsanitized.getRingInfo()->atomRings()) {
        bool aromatic = false;
        for (size_t i = 0; i < ring.size() && !aromatic; ++i) {
            // The remainder closes the ring: in a ring of six, i = 5 pairs the last atom with the
            // first.
            const RDKit::Bond* bond = unsanitized.getBondBetweenAtoms(
                unsigned(ring[i]), unsigned(ring[(i + 1) % ring.size()]));
            aromatic = unsanitized.getAtomWithIdx(unsigned(ring[i]))->getIsAromatic() ||
                       (bond != nullptr && bond->getIsAromatic());
        }
        if (!aromatic) continue;
        for (const int a : ring)
            if (unsanitized.getAtomWithIdx(unsigned(a))->getAtomicNum() == 0 &&
                !counted[size_t(a)]) {
                // An atom shared by fused rings is counted once.
                counted[size_t(a)] = true;
                ++dummies;
            }
    }
    if (dummies <= mostAromaticRingDummies) return {};
    return std::to_string(dummies) + " unknown atoms in aromatic rings, more than the " +
           std::to_string(mostAromaticRingDummies) + " whose double bonds can be placed";
}

std::unique_ptr<RDKit::RWMol> rdkitMolecule(const Molecule& mol, std::string& why,
                                            HydrogenAtoms hydrogens) {
    const MolfileText file = writeMolfile(mol);
    if (file.refused) {
        why = file.refused->en;
        return nullptr;
    }
    RdkitLog log;
    try {
        // The first parse is unsanitized and serves just to count the dummies; the second starts
        // again from the same text and sanitizes.
        std::unique_ptr<RDKit::RWMol> parsed(RDKit::MolBlockToMol(file.text, false, false, true));
        if (!parsed) {
            why = log.text();
            return nullptr;
        }
        if (why = aromaticDummiesRefused(*parsed); !why.empty()) return nullptr;
        std::unique_ptr<RDKit::RWMol> m(
            RDKit::MolBlockToMol(file.text, true, hydrogens == HydrogenAtoms::Removed, true));
        // RDKit may return null without throwing, and then the reason is in the log.
        if (!m) why = log.text();
        return m;
    } catch (const std::exception& e) {
        why = e.what();
    }
    return nullptr;
}

std::string canonicalSmiles(const RDKit::ROMol& mol) {
    return RDKit::MolToSmiles(mol, true);
}

} // namespace kestro
