# gridvane_warnings(target): the project's warning flags on one target.
function(gridvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GRIDVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
