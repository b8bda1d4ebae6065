<?xml version="1.0" encoding="UTF-8"?>

<Tarrowind product="Morvane v1" version="1.0">
  <Parameters>
    <PARAM id="Mix" value="1"/>
  </Parameters>
</Tarrowind>
