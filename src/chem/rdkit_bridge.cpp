// SPDX-License-Identifier: GPL-3.0-or-later
#include "chem/rdkit_bridge.h"

#include "core/formats/molfile_write.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <RDGeneral/RDLog.h>

#include <mutex>

namespace kestro {

namespace {

/// RDKit's logs are process-wide; one capture at a time.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

void initLogs() {
    static std::once_flag once;
    std::call_once(once, [] { RDLog::InitLogs(); });
}

} // namespace

RdkitLog::RdkitLog() {
    initLogs();
    logMutex().lock();
    logs_ = {rdErrorLog.get(), rdWarningLog.get()};
    for (size_t i = 0; i < logs_.size(); ++i) {
        if (!logs_[i]) continue;
        saved_[i] = logs_[i]->dp_dest;
        logs_[i]->dp_dest = &errors_;
    }
}

RdkitLog::~RdkitLog() {
    for (size_t i = 0; i < logs_.size(); ++i)
        if (logs_[i]) logs_[i]->dp_dest = saved_[i];
    logMutex().unlock();
}

std::string RdkitLog::text() const {
    std::string out;
    std::istringstream lines(errors_.str());
    for (std::string line; std::getline(lines, line);) {
        // "[hh:mm:ss] text"
        if (line.size() > 11 && line[0] == '[' && line[9] == ']') line.erase(0, 11);
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::unique_ptr<RDKit::RWMol> rdkitMolecule(const Molecule& mol, std::string& why) {
    const MolfileText file = writeMolfile(mol);
    RdkitLog log;
    try {
        std::unique_ptr<RDKit::RWMol> m(RDKit::MolBlockToMol(file.text, true, true, true));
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
