#pragma once

class ExploringStart;

// Where the page's movies begin: the exploring of the running program (nullptr: none runs).
void ShowExploringToPage(const ExploringStart* start);
