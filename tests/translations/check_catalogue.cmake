# Runs lupdate over the sources into a copy of the German catalogue and fails when a text of the
# code has no finished German translation. The catalogue in the repository is left as it is.
# -DLUPDATE=... -DCATALOGUE=... -DSOURCE_DIR=... -DWORK_DIR=...
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/velto_de.ts")
file(COPY_FILE "${CATALOGUE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" -silent -locations none "${SOURCE_DIR}/src" -ts "${copy}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()
file(READ "${copy}" catalogue)
string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n\r\t]*<translation type=\"unfinished\"" unfinished "${catalogue}")
list(LENGTH unfinished count)
if(count GREATER 0)
    foreach(entry IN LISTS unfinished)
        string(REGEX REPLACE "</source>.*" "" entry "${entry}")
        string(REPLACE "<source>" "" entry "${entry}")
        message(STATUS "untranslated: ${entry}")
    endforeach()
    message(FATAL_ERROR "${count} texts without a German translation in ${CATALOGUE}: run lupdate "
                        "on it and translate them")
endif()
message(STATUS "every text has its German translation")
