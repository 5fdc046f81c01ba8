#pragma once

// The voice that reads posts aloud, made on first use and kept for the run.

class SpeechService;

namespace AppSpeech {
// The espeak-ng Bengali voice on its thread and the system's sound output.
SpeechService *service();
// Test-only: the service screens opened from now on read with (null: the
// app's own again, made on next use).
void setServiceForTests(SpeechService *service);
}
