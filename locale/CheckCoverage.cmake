# Extracts the translatable texts of src/ and fails when a catalog lacks
# one of them. Run with -P; see CMakeLists.txt for the variables.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
file(MAKE_DIRECTORY ${WORK_DIR})

function(extract output)
  execute_process(
    COMMAND ${XGETTEXT} --from-code=UTF-8 --language=C++ --qt --force-po --add-comments=TRANSLATORS:
      ${ARGN} -o ${output} ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed")
  endif()
endfunction()

# Main domain: translate (its one-argument calls: the two-argument one is
# Qt's own), translateUtf8 and the N_ marker.
extract(${WORK_DIR}/default.pot --keyword --keyword=translate:1,1t --keyword=translateUtf8 --keyword=N_)
# Library chain: libraryText and the NL_ marker.
extract(${WORK_DIR}/library.pot --keyword --keyword=libraryText --keyword=NL_)

execute_process(
  COMMAND ${MSGCAT} --use-first -o ${WORK_DIR}/chain.po
    ${CATALOG_DIR}/default.po ${CATALOG_DIR}/gridvane-qt.po ${CATALOG_DIR}/units.po
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msgcat failed")
endif()

set(failed FALSE)
foreach(pair "default.po;default.pot" "${WORK_DIR}/chain.po;library.pot")
  list(GET pair 0 catalog)
  list(GET pair 1 template)
  if(NOT IS_ABSOLUTE ${catalog})
    set(catalog ${CATALOG_DIR}/${catalog})
  endif()
  execute_process(
    COMMAND ${MSGCMP} ${catalog} ${WORK_DIR}/${template}
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "Texts of the sources missing from ${catalog}:\n${errors}")
    set(failed TRUE)
    continue()
  endif()
  # The merge takes the format flags from the sources, so that msgfmt checks
  # each translation's placeholders against the text the program formats.
  execute_process(
    COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching -o ${WORK_DIR}/merged-${template}.po
      ${catalog} ${WORK_DIR}/${template}
    RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(
      COMMAND ${MSGFMT} --check -o /dev/null ${WORK_DIR}/merged-${template}.po
      RESULT_VARIABLE result
      ERROR_VARIABLE errors)
  endif()
  if(NOT result EQUAL 0)
    message(SEND_ERROR "Placeholders differ between the sources and ${catalog}:\n${errors}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "The catalogs do not cover the sources.")
endif()
