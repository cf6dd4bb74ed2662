/* wayland_virtual_pointer X Y WIDTH HEIGHT: one click of the left button at
 * (X, Y) of the compositor's output layout, which is WIDTH by HEIGHT logical
 * pixels, through the zwlr_virtual_pointer_v1 protocol. A headless seat has
 * no pointer of its own; this one exists for the length of the click.
 * Exits 0 once the compositor has taken every event, 1 when it lacks the
 * protocol or the connection fails. */
#include "wayland-wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

struct globals {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* manager;
};

static void announce(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    struct globals* globals = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void withdraw(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { announce, withdraw };

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* A whole number from 0 to 65535, or -1. */
static long coordinate(const char* text)
{
    char* end = NULL;
    const long value = strtol(text, &end, 10);
    return (end == text || *end != '\0' || value < 0 || value > 65535) ? -1 : value;
}

static void pause_ms(long milliseconds)
{
    const struct timespec span = { milliseconds / 1000, (milliseconds % 1000) * 1000000 };
    nanosleep(&span, NULL);
}

int main(int argc, char* argv[])
{
    long values[4];
    for (int i = 0; i < 4 && i + 1 < argc; ++i)
        values[i] = coordinate(argv[i + 1]);
    if (argc != 5 || values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0 || values[0] > values[2]
        || values[1] > values[3]) {
        fprintf(stderr, "usage: %s X Y WIDTH HEIGHT (0 <= X <= WIDTH, 0 <= Y <= HEIGHT)\n", argv[0]);
        return 2;
    }

    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland display to connect to\n", argv[0]);
        return 1;
    }
    struct globals globals = { NULL, NULL };
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        fprintf(stderr, "%s: the compositor has no zwlr_virtual_pointer_manager_v1\n", argv[0]);
        wl_display_disconnect(display);
        return 1;
    }

    struct zwlr_virtual_pointer_v1* pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer, now_ms(), (uint32_t)values[0], (uint32_t)values[1], (uint32_t)values[2], (uint32_t)values[3]);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    /* The window under the pointer gets its enter and motion before the press,
     * as it would from a hand on a mouse. */
    pause_ms(100);
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    pause_ms(50);
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    const int status = wl_display_roundtrip(display) < 0 ? 1 : 0;

    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    if (globals.seat)
        wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
