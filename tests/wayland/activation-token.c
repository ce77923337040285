// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// activation-token: asks the Wayland compositor for an activation token,
// as a launcher does before it starts a program, and prints it. Exits 1
// when the compositor gives none.

#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Both variables start out null and are filled by the callbacks, which run inside main's roundtrip
// and dispatch calls, so main tests them after each wait without locking.
static struct xdg_activation_v1 *activation;
static char *token;

static void announceGlobal(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                           uint32_t version)
{
    (void)data;
    (void)version;
    // Globals are announced one at a time, so others are passed over. Binding version 1, the
    // lowest, works with whatever version is announced.
    if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
}

// Does nothing, but the listener needs an entry here: libwayland aborts on an event whose handler
// is null.
static void removeGlobal(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static void receiveToken(void *data, struct xdg_activation_token_v1 *request, const char *text)
{
    (void)data;
    (void)request;
    // The text is valid only during the callback, hence the copy, which main frees.
    token = strdup(text);
}

static const struct wl_registry_listener registryListener = {announceGlobal, removeGlobal};
static const struct xdg_activation_token_v1_listener tokenListener = {receiveToken};

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "activation-token: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    // Returns once the compositor has handled the registry request, so its initial globals have
    // been announced by then.
    wl_display_roundtrip(display);
    if (!activation) {
        fprintf(stderr, "activation-token: the compositor has no xdg_activation_v1\n");
        return 1;
    }
    struct xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, NULL);
    xdg_activation_token_v1_commit(request);
    // Dispatch sends the queued commit, then blocks for events; -1 means the connection failed and
    // ends the loop with token still null.
    while (!token && wl_display_dispatch(display) != -1) {}
    if (!token) {
        fprintf(stderr, "activation-token: no token came\n");
        return 1;
    }
    printf("%s\n", token);
    free(token);
    xdg_activation_token_v1_destroy(request);
    xdg_activation_v1_destroy(activation);
    wl_display_disconnect(display);
    return 0;
}
