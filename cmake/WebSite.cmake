# The web build's game: gluebound.js, gluebound.wasm and gluebound.data (the assets, the cut fonts
# and the sounds as Ogg Vorbis, preloaded into the page's file system at /assets), and the page around them (web/),
# assembled in build/web/site/ by the gluebound_site target.
set(web_data "${CMAKE_BINARY_DIR}/web-data")
set(site "${CMAKE_BINARY_DIR}/site")

# The interface fonts cut to the code points the interface loads (InterfaceFonts.cpp): the rest of
# the faces' scripts is most of their size.
# Debian's fonttools (python3-fonttools) belongs to Debian's Python.
find_program(DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_fonts "")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(cut "${web_data}/fonts/${face}.ttf")
  add_custom_command(OUTPUT "${cut}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${web_data}/fonts"
    COMMAND ${DEBIAN_PYTHON} -m fontTools.subset /usr/share/fonts/truetype/dejavu/${face}.ttf "--unicodes=U+0020-024F,U+2010-2027"
            --no-hinting --layout-features= --output-file=${cut}
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf
    COMMENT "Cutting ${face} to the interface's glyphs")
  list(APPEND web_fonts "${cut}")
endforeach()
add_custom_target(gluebound_web_fonts DEPENDS ${web_fonts})
add_dependencies(gluebound gluebound_web_fonts)

# The sounds as Ogg Vorbis (vorbis-tools' oggenc; the clip reader takes X.ogg where the data names
# X.wav): an eighth of the WAV files' size, gzipped. Quality 3, and a fixed stream serial so that
# the same sounds make the same bytes.
find_program(OGGENC oggenc REQUIRED)
file(GLOB web_wavs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/sounds/*.wav")
set(web_sounds "")
foreach(wav ${web_wavs})
  get_filename_component(stem "${wav}" NAME_WE)
  set(ogg "${web_data}/sounds/${stem}.ogg")
  add_custom_command(OUTPUT "${ogg}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${web_data}/sounds"
    COMMAND ${OGGENC} -Q -q 3 --serial 1 -o "${ogg}" "${wav}"
    DEPENDS "${wav}")
  list(APPEND web_sounds "${ogg}")
endforeach()
add_custom_target(gluebound_web_sounds DEPENDS ${web_sounds})
add_dependencies(gluebound gluebound_web_sounds)

file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
target_link_options(gluebound PRIVATE
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_data}/fonts@/assets/fonts"
  "SHELL:--preload-file ${web_data}/sounds@/assets/sounds"
  "SHELL:--exclude-file *.md" "SHELL:--exclude-file *.wav")
set_property(TARGET gluebound APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js" ${web_assets} ${web_fonts}
             ${web_sounds})

file(GLOB web_page CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/site/*")
add_custom_target(gluebound_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page} "${site}/"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE_DIR:gluebound>/gluebound.js"
          "$<TARGET_FILE_DIR:gluebound>/gluebound.wasm" "$<TARGET_FILE_DIR:gluebound>/gluebound.data" "${site}/"
  DEPENDS gluebound ${web_page}
  COMMENT "Assembling the site in ${site}")
