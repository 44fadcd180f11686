# Each layer sees only the folders below it. A layer's headers are reached through an
# include root of its own in the build tree that holds links to just the folders it
# offers, so an include that goes the wrong way (the store reaching into the platform,
# the platform into the program) names a file that is not there and fails to compile.
#
#   lumo_layer_offers(<target> <folder>...)
#       <target>'s own code and everything that links it see <folder>/... includes.
function(lumo_layer_offers target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        if(NOT IS_SYMLINK ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
