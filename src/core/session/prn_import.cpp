#include "session/prn_import.hpp"

namespace velaqua {

PrnImport importer_prn(Session& session, const std::filesystem::path& path,
                       const PrnOptions& options, const OpenRequest& request) {
    PrnImport result;
    result.lecture = lire_prn(path, options);
    if (result.lecture.outcome.failed()) {
        return result;
    }
    remplir_table_prn(result.lecture, session.table());
    session.forget_table_settings();
    LoadResult loaded;
    loaded.lu = true;
    loaded.kind = TableFileKind::texte;
    loaded.analyses = session.table().analysis_count();
    result.open = session.complete_read(loaded, path, request);
    session.set_current_file({});
    session.set_modified(true);
    return result;
}

} // namespace velaqua
