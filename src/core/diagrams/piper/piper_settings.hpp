#pragma once

namespace velaqua {
class Diagram;
struct PiperSettings;
} // namespace velaqua

namespace velaqua::piper {

/// Gives the Piper options the texts a data file keeps for the window (section "~PIPER"): the
/// title, the second title and the "Cations" and "Anions" titles. The second title is also
/// ticked when the file has one, so that it shows.
void appliquer_reglages_fichier(Diagram& piper, const PiperSettings& reglages);

/// The window's texts back into the data file's settings, for saving.
void lire_reglages_fenetre(const Diagram& piper, PiperSettings& reglages);

} // namespace velaqua::piper
