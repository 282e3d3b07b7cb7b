#include "engine/services.h"

#include "engine/play_view.h"

namespace {

class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

NullPlayView nullView;
SilentSink silentSink;
SeededRandom defaultRandom(1);

PlayView* currentView = &nullView;
MessageSink* currentSink = &silentSink;
RandomSource* currentRandom = &defaultRandom;

} // namespace

PlayView& View() { return *currentView; }
MessageSink& Messages() { return *currentSink; }
RandomSource& Random() { return *currentRandom; }
int Random(int n) { return currentRandom->Next(n); }

void SetPlayView(PlayView* view) { currentView = view ? view : &nullView; }
void SetMessageSink(MessageSink* sink) { currentSink = sink ? sink : &silentSink; }
void SetRandomSource(RandomSource* source) { currentRandom = source ? source : &defaultRandom; }
