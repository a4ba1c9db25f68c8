# The game's catalogues: each po/<language>.po compiled by msgfmt (Debian's gettext) into a .mo,
# and every .mo carried inside the program as bytes (engine/text/embedded_catalogues.h), so the
# desktop and the browser build speak from the very same catalogues. Included with
# FAIRWAY_PO_DIR set; defines FAIRWAY_CATALOGUE_SOURCE, the generated source to compile.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${FAIRWAY_PO_DIR}/LINGUAS FAIRWAY_LANGUAGES REGEX "^[^#]")
string(REPLACE " " ";" FAIRWAY_LANGUAGES "${FAIRWAY_LANGUAGES}")
set(catalogue_dir ${CMAKE_BINARY_DIR}/po)
set(mo_files "")
foreach(language ${FAIRWAY_LANGUAGES})
  add_custom_command(OUTPUT ${catalogue_dir}/${language}.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogue_dir}
    COMMAND ${MSGFMT} --check -o ${catalogue_dir}/${language}.mo ${FAIRWAY_PO_DIR}/${language}.po
    DEPENDS ${FAIRWAY_PO_DIR}/${language}.po
    VERBATIM)
  list(APPEND mo_files ${catalogue_dir}/${language}.mo)
endforeach()
set(FAIRWAY_CATALOGUE_SOURCE ${catalogue_dir}/embedded_catalogues.cpp)
add_custom_command(OUTPUT ${FAIRWAY_CATALOGUE_SOURCE}
  COMMAND ${CMAKE_COMMAND} "-DLANGUAGES=${FAIRWAY_LANGUAGES}" -DDIR=${catalogue_dir} -DOUT=${FAIRWAY_CATALOGUE_SOURCE}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake
  DEPENDS ${mo_files} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake ${FAIRWAY_PO_DIR}/LINGUAS
  VERBATIM)
