/*
 * Sounds one short tone and returns after stopping it.
 */
#pragma once

class Speaker;

void Beep(Speaker& speaker);
