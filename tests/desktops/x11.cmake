# The shipped program walked on X11 desktops of the test's own: Xvfb with no
# window manager ("bare"), xfwm4, metacity and openbox, driven by xdotool and
# read back through the X server and AT-SPI. Each test starts its own X
# server and D-Bus session; they all keep the processors busy, so they run
# one at a time.
set(desktop_x11_runs
    # desktop   road                            screen        scale
    "bare       main_road"
    "xfwm4      main_road"
    "metacity   main_road"
    "bare       start_with_file"
    "xfwm4      start_with_file"
    "metacity   start_with_file"
    "bare       hand_over"
    "xfwm4      hand_over"
    "metacity   hand_over"
    "xfwm4      frame_follows_size              1920x1080"
    "xfwm4      small_and_scaled_screens        1024x600"
    "xfwm4      small_and_scaled_screens        2560x1600     2"
    "xfwm4      small_and_scaled_screens        1280x800      2"
    "openbox    no_maximize_on_fixed_windows"
)
set(desktop_x11_pictures "${CMAKE_CURRENT_BINARY_DIR}/pictures-x11")
foreach(run IN LISTS desktop_x11_runs)
    string(REGEX REPLACE " +" ";" fields "${run}")
    list(LENGTH fields count)
    list(GET fields 0 desktop)
    list(GET fields 1 road)
    set(name "desktop_x11_${desktop}_${road}")
    set(arguments --desktop ${desktop} --road ${road} --pictures ${desktop_x11_pictures})
    if(count GREATER 2)
        list(GET fields 2 screen)
        list(APPEND arguments --screen ${screen})
        if(NOT screen STREQUAL "1920x1080")
            string(APPEND name "_${screen}")
        endif()
    endif()
    if(count GREATER 3)
        list(GET fields 3 scale)
        list(APPEND arguments --scale ${scale})
        string(APPEND name "_scale${scale}")
    endif()
    add_test(NAME ${name}
        COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_SOURCE_DIR}/run_x11_desktop.py --program $<TARGET_FILE:orvalith>
            ${arguments})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "LC_ALL=C.UTF-8;TZ=UTC;${tool_rule}"
        TIMEOUT 300
        RESOURCE_LOCK desktop
        LABELS desktop)
endforeach()
