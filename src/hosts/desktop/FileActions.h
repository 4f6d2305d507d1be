#pragma once

#include <dbus/dbus.h>

#include <filesystem>

// What a notice's actions do with the file it names.

// Opens the file with the user's application, as the desktop chooses it (xdg-open).
void OpenWithUsersApplication(const std::filesystem::path& path);
// Shows the file in the desktop's file manager (org.freedesktop.FileManager1 on the
// bus), or, without one, opens its folder.
void ShowInFolder(DBusConnection* bus, const std::filesystem::path& file);
