#include "app/Metrica.h"

Metrica::Metrica() = default;
Metrica::~Metrica() = default;
void Metrica::start() {}
