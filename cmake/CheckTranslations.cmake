# Fails when a translation is not finished: runs lupdate, as the target
# ombrelune_update_translations does, on a scratch copy of each .ts file, and
# lists the texts of the code that the copy then holds without a finished
# translation (new or unfinished) and the translations of texts no longer in
# the code (vanished or obsolete). The .ts files themselves are left as they
# are. Run by src/app/CMakeLists.txt in the test builds:
#   cmake -DLUPDATE=lupdate -DLUPDATE_ARGS=a|b -DTS_FILES=x.ts|y.ts
#         -DSCRATCH=folder -DSTAMP=file -P CheckTranslations.cmake
string(REPLACE "|" ";" lupdate_args "${LUPDATE_ARGS}")
string(REPLACE "|" ";" ts_files "${TS_FILES}")
file(MAKE_DIRECTORY "${SCRATCH}")

set(problems "")
foreach(ts IN LISTS ts_files)
  get_filename_component(name "${ts}" NAME)
  set(copy "${SCRATCH}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" ${lupdate_args} -ts "${copy}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on a copy of ${ts}:\n${output}")
  endif()
  file(READ "${copy}" text)
  # CMake lists split at ";" (the XML's own references have one) and group
  # at brackets: they stand in for each other until a text is shown.
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  # One message: its source, any comments, then its translation.
  string(REGEX MATCHALL
         "<source>[^<]*</source>[^<]*(<[a-z]+>[^<]*</[a-z]+>[^<]*)*<translation[^>]*>[^<]*</translation>"
         messages "${text}")
  # A message this check cannot read (plural forms) must not pass unread.
  string(REGEX MATCHALL "<message[ >]" all "${text}")
  list(LENGTH all count)
  list(LENGTH messages read)
  if(NOT count EQUAL read)
    string(APPEND problems "\n  ${name}: ${count} messages, of which this check reads ${read}")
  endif()
  foreach(message IN LISTS messages)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*$" "\\1" source "${message}")
    string(REPLACE "@semicolon@" ";" source "${source}")
    string(REPLACE "@open@" "[" source "${source}")
    string(REPLACE "@close@" "]" source "${source}")
    string(REPLACE "&apos;" "'" source "${source}")
    string(REPLACE "&quot;" "\"" source "${source}")
    string(REPLACE "&lt;" "<" source "${source}")
    string(REPLACE "&gt;" ">" source "${source}")
    string(REPLACE "&amp;" "&" source "${source}")
    string(REGEX REPLACE "^.*<translation([^>]*)>([^<]*)</translation>$" "\\1" attributes
                         "${message}")
    string(REGEX REPLACE "^.*<translation([^>]*)>([^<]*)</translation>$" "\\2" translation
                         "${message}")
    if(attributes MATCHES "type=\"(unfinished|vanished|obsolete)\"")
      string(APPEND problems "\n  ${name}: ${CMAKE_MATCH_1}: ${source}")
    elseif(translation STREQUAL "")
      string(APPEND problems "\n  ${name}: empty translation: ${source}")
    endif()
  endforeach()
endforeach()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR
          "Texts of the window without a finished translation, or translations of texts "
          "no longer in the code:${problems}\n"
          "Bring the .ts files up to date with the code (cmake --build --preset test "
          "--target ombrelune_update_translations), then translate the new texts in Qt "
          "Linguist (/usr/lib/qt6/bin/linguist translations/ombrelune_LANG.ts).")
endif()
file(TOUCH "${STAMP}")
