# The page host, built only by em++ (the `wasm` preset) beside the OpenGL renderer on WebGL 2: canvas,
# touch and mouse, frames (WebHost, with its drawing scale), with sound and vibration (WebAudio.cmake).
# The store on the page's local storage is a backend of its own (engine/backends/webstore).
file(GLOB kiln_web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backends/web/*Host*.cpp
     ${CMAKE_SOURCE_DIR}/engine/backends/web/DrawingScale.cpp)
if(kiln_web_sources)
    kiln_backend(web SOURCES ${kiln_web_sources} PUBLIC Kiln::backend_gl Kiln::input Kiln::core)
    include(${CMAKE_CURRENT_LIST_DIR}/WebAudio.cmake) # sound and vibration
endif()
