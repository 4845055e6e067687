# Puts the page together in its folder beside the program (drvorn.js, drvorn.wasm) and the
# data of its first picture (first_picture_data.js): copies the static files, puts into
# index.html its style and the scripts that draw the first picture, so that it needs nothing
# else, then the files the game needs, so that the browser asks for them all at once once it
# has the page, and writes the service worker with this build's files and their sums, its
# cache named for the build.
#   cmake -DSOURCE=<page sources> -DPAGE=<page folder> -DSTATIC=<files> -DMODULES=<files>
#         -DSCRIPTS=<files> -P make_page.cmake
# STATIC: the files copied as they are; MODULES: those of them that are the page's modules;
# SCRIPTS: those that go into index.html, in order (the first picture's data before the last).

# Writes the text only where it differs, so that what depends on the file is not made again.
function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

# The style and the first picture's scripts are in index.html, not fetched.
list(REMOVE_ITEM STATIC page.css ${SCRIPTS})
list(REMOVE_ITEM MODULES ${SCRIPTS})
foreach(name IN LISTS STATIC)
  if(NOT name MATCHES "^(index\\.html|service_worker\\.js)$")
    file(COPY_FILE ${SOURCE}/${name} ${PAGE}/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()

# The program and its wasm first: they are most of the bytes.
set(preloads
  "<link rel=\"modulepreload\" href=\"drvorn.js\">"
  "<link rel=\"preload\" href=\"drvorn.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>")
foreach(name IN LISTS MODULES)
  list(APPEND preloads "<link rel=\"modulepreload\" href=\"${name}\">")
endforeach()
list(JOIN preloads "\n" preloads)
file(READ ${SOURCE}/index.html page)
string(REPLACE "<!--@PRELOADS@-->" "${preloads}" page "${page}")
file(READ ${SOURCE}/page.css style)
string(REPLACE "<!--@STYLE@-->" "<style>\n${style}</style>" page "${page}")
# One scope for them all, out of the page's; the last says what the modules may use.
set(inline "(() => {\n\"use strict\";\n")
list(LENGTH SCRIPTS count)
math(EXPR last "${count} - 1")
list(GET SCRIPTS ${last} boot)
list(REMOVE_AT SCRIPTS ${last})
foreach(path IN LISTS SCRIPTS ITEMS ${PAGE}/first_picture_data.js ${boot})
  if(NOT IS_ABSOLUTE ${path})
    set(path ${SOURCE}/${path})
  endif()
  file(READ ${path} script)
  string(APPEND inline "${script}")
endforeach()
string(APPEND inline "})();\n")
string(REPLACE "<!--@FIRST_PICTURE@-->" "<script>\n${inline}</script>" page "${page}")
write_if_changed(${PAGE}/index.html "${page}")

# Every file the page may fetch, with its sum; the build is named for them all.
set(kept ${STATIC} drvorn.js drvorn.wasm)
list(REMOVE_ITEM kept service_worker.js)
list(SORT kept)
set(files "")
set(sums "")
foreach(name IN LISTS kept)
  file(SHA256 ${PAGE}/${name} sum)
  list(APPEND files "  \"${name}\": \"${sum}\"")
  string(APPEND sums "${name} ${sum}\n")
endforeach()
list(JOIN files ",\n" files)
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SOURCE}/service_worker.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "{\n${files},\n}" worker "${worker}")
write_if_changed(${PAGE}/service_worker.js "${worker}")
