#pragma once

#include "io/prn_file.hpp"
#include "session/session.hpp"

#include <filesystem>

namespace velaqua {

/// What reading a printout into the session gave: the reading (its refusal, its remarks) and
/// the read with its calculation pass.
struct PrnImport {
    PrnLecture lecture;
    OpenResult open;
};

/// Reads an analyser printout in place of the session's table. A refused printout leaves the
/// session as it was. Otherwise the table is rebuilt from the printout, what belonged to the
/// previous table (legends, styles, labels, diagram settings) goes, and the calculation pass
/// runs when the request asks for it. The table is unsaved work with no file of its own:
/// saving asks for a name, so the printout itself is never written over.
PrnImport importer_prn(Session& session, const std::filesystem::path& path,
                       const PrnOptions& options, const OpenRequest& request);

} // namespace velaqua
