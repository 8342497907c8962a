# Writes keldoran.scr's module-definition file from resources/keldoran.def:
# the module name and the exports by ordinal, each export bound to the
# compiled procedure of that name (C++ names are mangled in the objects).
# The 16-bit-only lines (EXETYPE, CODE, DATA, heap and stack) have no
# Win32 meaning and are left out.
#   cmake -DDEF=... -DNM=... -DOBJECTS="a.obj|b.obj" -DOUT=... -P make_def.cmake
string(REPLACE "|" ";" objects "${OBJECTS}")
execute_process(COMMAND "${NM}" -g --defined-only ${objects} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} failed on the module's objects")
endif()

file(READ "${DEF}" def)
string(REGEX MATCH "NAME[ \t]+([A-Za-z0-9_]+)" _ "${def}")
set(text "NAME ${CMAKE_MATCH_1}\nEXPORTS\n")
string(REGEX MATCH "EXPORTS(.*)$" _ "${def}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]+@[0-9]+" entries "${CMAKE_MATCH_1}")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^([A-Za-z0-9_]+)[ \t]+@([0-9]+)" _ "${entry}")
  set(name "${CMAKE_MATCH_1}")
  set(ordinal "${CMAKE_MATCH_2}")
  string(LENGTH "${name}" length)
  # A free function: _Z<length><name><parameters>, or the plain name.
  if(symbols MATCHES " (_Z${length}${name}[A-Za-z0-9_]*)\n")
    set(symbol "${CMAKE_MATCH_1}")
  elseif(symbols MATCHES " (${name})\n")
    set(symbol "${name}")
  else()
    message(FATAL_ERROR "exported procedure ${name} is not defined by the module")
  endif()
  string(APPEND text "  ${name}=${symbol} @${ordinal}\n")
endforeach()
file(WRITE "${OUT}" "${text}")
