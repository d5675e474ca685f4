# Writes the gzipped manual page of a program from its --help and --version
# output with help2man, so the page says what the program says.
#
#   cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DINCLUDE=... -DOUTPUT=x.1.gz -P manpage.cmake
#
# help2man takes the synopsis from the usage lines at the top of --help, each
# usage on one line ("Usage:", then "or:"); --help breaks the longer ones for an
# 80-column terminal, its continuation lines indented under the first. The page
# is made from a copy of --help with those lines joined again, handed to
# help2man by a script of the program's name that runs the program for anything
# else (--version).
#
# --help ends with the program directory in use, which at build time is the
# build tree: that line is left out of the page.
foreach(var HELP2MAN GZIP PROGRAM INCLUDE OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "manpage.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(page ${OUTPUT} NAME_WLE)
set(work ${OUTPUT}.work)
set(roff ${work}/${page})
file(MAKE_DIRECTORY ${work}/bin)

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
string(FIND "${help}" "\n\n" usage_end)
if(usage_end LESS 0)
  message(FATAL_ERROR "no usage lines in the --help of ${PROGRAM}")
endif()
string(SUBSTRING "${help}" 0 ${usage_end} usage)
string(SUBSTRING "${help}" ${usage_end} -1 rest)
# A continuation line starts with more blanks than "  or:  " and the program's
# name take; its words go to the end of the usage line above.
string(REGEX REPLACE "\n               +" " " usage "${usage}")
file(WRITE ${work}/help.txt "${usage}${rest}")
get_filename_component(name ${PROGRAM} NAME)
set(stand_in ${work}/bin/${name})
file(WRITE ${stand_in}
     "#!/bin/sh\nif [ \"$1\" = --help ]; then exec cat '${work}/help.txt'; fi\nexec '${PROGRAM}' \"$@\"\n")
file(CHMOD ${stand_in} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)

execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${INCLUDE} --output=${roff} ${stand_in}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${errors}")
endif()

file(READ ${roff} text)
string(REGEX REPLACE "\n[^\n]*Program directory in use:[^\n]*" "" text "${text}")
if(text MATCHES "Program directory in use")
  message(FATAL_ERROR "the program directory line is still in ${roff}")
endif()
file(WRITE ${roff} "${text}")

execute_process(COMMAND ${GZIP} -9 -n -c ${roff} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
