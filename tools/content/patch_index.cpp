/*
 * Reads a TiMidity index line by line, keeping the current folder and section as it goes, and
 * gathers program and drum files into two maps. The output is written from them only after the
 * whole index is read, so digmid_cfg stays untouched on failure.
 */
#include "patch_index.h"

#include <fstream>
#include <map>
#include <sstream>

namespace sf::content {

bool convert_patch_index(const std::string& timidity_cfg, std::string& digmid_cfg, std::string& error) {
    std::ifstream in(timidity_cfg);
    if (!in) {
        error = timidity_cfg + ": cannot be read";
        return false;
    }
    // Relative names resolve against the last "dir", else the index's own folder.
    std::string dir = timidity_cfg.substr(0, timidity_cfg.find_last_of('/') + 1);
    // "cfg/timidity.cfg" gives "./cfg/", and a bare file name gives "./".
    if (dir.empty() || dir[0] != '/') dir = "./" + dir;
    enum { none, melodic, drums } section = none;
    // Maps sort the output by number, and a number listed twice keeps its last file.
    std::map<int, std::string> programs, drum_notes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string first, second;
        if (!(fields >> first)) continue;
        if (first == "dir") {
            if (fields >> dir) {
                if (dir.back() != '/') dir += '/';
            }
            continue;
        }
        if (first == "bank" || first == "drumset") {
            // Stays -1 when the line has no number, which closes the section.
            int n = -1;
            fields >> n;
            section = n != 0 ? none : first == "bank" ? melodic : drums;
            continue;
        }
        // Skips other keywords and entries without a file; words after the file name are not read.
        if (first.find_first_not_of("0123456789") != std::string::npos || !(fields >> second)) continue;
        int n = std::stoi(first);
        if (section == none || n < 0 || n > 127) continue;
        std::string path = second[0] == '/' ? second : dir + second;
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".pat") != 0) path += ".pat";
        (section == melodic ? programs : drum_notes)[n] = path;
    }
    if (programs.empty()) {
        error = timidity_cfg + ": lists no instrument in bank 0";
        return false;
    }
    std::ostringstream out;
    out << "# Patch index for Allegro's MIDI synth, made from " << timidity_cfg << "\n";
    // Programs 0 to 127 become 1 to 128, which leaves 129 for the drums.
    for (const auto& [program, path] : programs) out << program + 1 << " " << path << "\n";
    out << "129 begin_multipatch default blank\n";
    for (const auto& [note, path] : drum_notes) out << note << " " << path << "\n";
    out << "end_multipatch\n";
    digmid_cfg = out.str();
    return true;
}

}  // namespace sf::content
