# The labels every test carries: at least one kind and at least one layer.
#   kinds:  unit (in-process, no display; all of them in seconds), e2e (the
#           built programs under real display servers and clients), wine
#           (the Win32 build under Wine), packaging (what is installed and
#           shipped, and the documents that go with it)
#   layers: module (module/, resources/), host (host/ but its presenters),
#           present (host/present/, the programs, the Win32 launcher)
set(KELDORAN_TEST_KINDS unit e2e wine packaging)
set(KELDORAN_TEST_LAYERS module host present)

# Sets `result` to what is missing from `labels`, or to "" when nothing is.
function(keldoran_test_labels_missing labels result)
  set(has_kind OFF)
  set(has_layer OFF)
  foreach(label IN LISTS labels)
    if(label IN_LIST KELDORAN_TEST_KINDS)
      set(has_kind ON)
    elseif(label IN_LIST KELDORAN_TEST_LAYERS)
      set(has_layer ON)
    endif()
  endforeach()
  set(missing "")
  if(NOT has_kind)
    list(APPEND missing "a kind label (${KELDORAN_TEST_KINDS})")
  endif()
  if(NOT has_layer)
    list(APPEND missing "a layer label (${KELDORAN_TEST_LAYERS})")
  endif()
  list(JOIN missing " and " missing)
  set(${result} "${missing}" PARENT_SCOPE)
endfunction()
