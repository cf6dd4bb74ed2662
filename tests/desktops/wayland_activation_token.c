/* wayland_activation_token [APP_ID]: asks the compositor for an
 * xdg_activation_v1 token, as a launcher does before it starts a program,
 * and prints it. The program started with XDG_ACTIVATION_TOKEN set to it may
 * then bring its window to the front. Exits 1 when the compositor lacks the
 * protocol or gives no token. */
#include "xdg-activation-v1-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

struct state {
    struct xdg_activation_v1* activation;
    char* token;
};

static void announce(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    struct state* state = data;
    (void)version;
    if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        state->activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

static void withdraw(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = { announce, withdraw };

static void token_done(void* data, struct xdg_activation_token_v1* token, const char* text)
{
    struct state* state = data;
    (void)token;
    state->token = strdup(text);
}

static const struct xdg_activation_token_v1_listener token_listener = { token_done };

int main(int argc, char* argv[])
{
    if (argc > 2) {
        fprintf(stderr, "usage: %s [APP_ID]\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland display to connect to\n", argv[0]);
        return 1;
    }
    struct state state = { NULL, NULL };
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &state);
    wl_display_roundtrip(display);
    if (!state.activation) {
        fprintf(stderr, "%s: the compositor has no xdg_activation_v1\n", argv[0]);
        wl_display_disconnect(display);
        return 1;
    }
    struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(state.activation);
    xdg_activation_token_v1_add_listener(token, &token_listener, &state);
    if (argc == 2)
        xdg_activation_token_v1_set_app_id(token, argv[1]);
    xdg_activation_token_v1_commit(token);
    while (!state.token && wl_display_dispatch(display) >= 0) {
    }
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(state.activation);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    if (!state.token) {
        fprintf(stderr, "%s: the compositor gave no token\n", argv[0]);
        return 1;
    }
    printf("%s\n", state.token);
    return 0;
}
