# The page's feedback, part of the web backend: sound (WebAudio*.cpp, and the desktop's OpenAL streaming
# device, which compiles unchanged against emscripten's OpenAL on WebAudio) and vibration (WebHaptics).
# The JavaScript half of the audio output is a library linked into every program that uses the backend.
target_sources(kiln_backend_web PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WebHaptics.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/WebAudio.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/WebAudioDevice.cpp
                                        ${CMAKE_SOURCE_DIR}/engine/backends/openal/OpenAlAudioDevice.cpp)
target_link_libraries(kiln_backend_web PUBLIC Kiln::audio)
target_link_options(kiln_backend_web INTERFACE -lopenal
                    "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/WebAudioLibrary.js")
set_property(TARGET kiln_backend_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/WebAudioLibrary.js)

# The browser check of sound and vibration (tests/engine/backends/web/check-feedback builds and runs it):
# a page with one tone and one buzz, driven by real gestures in headless Chromium.
set(kiln_feedback_check_dir ${CMAKE_SOURCE_DIR}/tests/engine/backends/web)
if(EXISTS ${kiln_feedback_check_dir}/FeedbackCheck.cpp)
    add_executable(kiln_web_feedback_check EXCLUDE_FROM_ALL ${kiln_feedback_check_dir}/FeedbackCheck.cpp)
    set_target_properties(kiln_web_feedback_check PROPERTIES OUTPUT_NAME check RUNTIME_OUTPUT_DIRECTORY
                          ${CMAKE_BINARY_DIR}/web-feedback-check)
    target_link_libraries(kiln_web_feedback_check PRIVATE Kiln::backend_web varnholt_warnings)
    target_link_options(kiln_web_feedback_check PRIVATE -sENVIRONMENT=web
                        -sEXPORTED_FUNCTIONS=_main,_feedback_check_vibrate)
    add_custom_command(TARGET kiln_web_feedback_check POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy ${kiln_feedback_check_dir}/check.html
                               ${CMAKE_BINARY_DIR}/web-feedback-check/index.html VERBATIM)
endif()
