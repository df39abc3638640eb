/*
 * Starts the program by giving JUCE the application class to run.
 */
#include "app/TolmEditApplication.h"

START_JUCE_APPLICATION (TolmEditApplication)
