#pragma once

#include <QFont>

// The font of the program's windows: Tahoma, 8 points at 96 dots per inch. Where Tahoma is
// missing, a condensed face of about its width keeps the texts inside their places.
QFont FormFont();
