# The game's words in other languages: GNU gettext catalogues (po/<code>.po, the languages listed
# in po/LINGUAS) compiled with msgfmt, checked as they are, into the data folder's
# locale/<code>/LC_MESSAGES/hideaway.mo, where the game (and an installed game) reads them.
find_program(MSGFMT msgfmt REQUIRED)
set(HIDEAWAY_LOCALE_DIR ${HIDEAWAY_DATA_DIR}/locale)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/po/LINGUAS HIDEAWAY_LANGUAGES REGEX "^[A-Za-z_]+$")
set(HIDEAWAY_CATALOGUES)
foreach(language ${HIDEAWAY_LANGUAGES})
  set(po ${CMAKE_CURRENT_SOURCE_DIR}/po/${language}.po)
  set(mo ${HIDEAWAY_LOCALE_DIR}/${language}/LC_MESSAGES/hideaway.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HIDEAWAY_LOCALE_DIR}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND HIDEAWAY_CATALOGUES ${mo})
endforeach()
add_custom_target(hideaway_catalogues ALL DEPENDS ${HIDEAWAY_CATALOGUES})
add_dependencies(hideaway_app hideaway_catalogues)
if(TARGET hideaway_tests)
  target_compile_definitions(hideaway_tests PRIVATE HIDEAWAY_LOCALE_DIR="${HIDEAWAY_LOCALE_DIR}")
endif()
if(BUILD_TESTING)
  # A text added to the game but not to the template (and so to no catalogue) fails here, before
  # a player meets it in English: run scripts/update-po.sh and translate what it adds.
  add_test(NAME Translations.TemplateIsUpToDate COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/update-po.sh --check)
  set_tests_properties(Translations.TemplateIsUpToDate PROPERTIES TIMEOUT 60)
endif()
