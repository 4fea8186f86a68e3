# Installs the menu entry with the launcher's full path on its Exec line,
# under the prefix of this install (cmake --install --prefix may move it):
# /usr/games is on the PATH of users' sessions, but not on root's, nor on
# every menu's. Run by cmake --install, with desktop_entry_source,
# desktop_entry_work (a folder of the build) and games_dir set.
set(launcher "${CMAKE_INSTALL_PREFIX}/${games_dir}/scrollfire")
# A path with a character that the Exec key reserves is quoted as the Desktop
# Entry Specification says: ", `, $ and \ escaped by a backslash within the
# quotes, then every backslash doubled as in any string value, and a %
# written %% as it would start a field code.
if(launcher MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\" launcher "${launcher}")
  string(REPLACE "\"" "\\\"" launcher "${launcher}")
  string(REPLACE "`" "\\`" launcher "${launcher}")
  string(REPLACE "$" "\\$" launcher "${launcher}")
  string(REPLACE "\\" "\\\\" launcher "${launcher}")
  string(REPLACE "%" "%%" launcher "${launcher}")
  set(launcher "\"${launcher}\"")
endif()
# Each install writes its own entry, as installs into other places may run at once.
string(MD5 install_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(entry "${desktop_entry_work}/${install_key}/scrollfire.desktop")
configure_file("${desktop_entry_source}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${entry}")
